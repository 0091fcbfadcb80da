// The manager following its owner's window, as the call-window hook hands the messages on: the layout
// saved when the owner goes (and only then), the menu font and the work area after a settings change,
// help on the item of an open menu, and the owner's activation.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/MainWindowBars.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchRegistry.h"

#include "bars/controls/uxBarControl.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/core/Application.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The form comes first and the bars are built on it, so they are also dropped first when the test
// ends. The messages go through the window itself, not straight to the manager.
class BarOwnerWindowTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(600, 400);
        window = std::make_unique<MainWindowBars>(form);
        manager = window->manager;
    }
    void TearDown() override
    {
        window.reset();
        BarsTest::TearDown();
    }

    // Through the thread's call-window hook, as the owner's window gets it.
    void Send(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0)
    {
        // SendMessage returns only after the message has been handled, so the tests can check the
        // result on the next line.
        win::SendMessage(form->Handle(), message, wParam, lParam);
    }

    testsupport::ScratchRegistry registry;
    testsupport::ScratchFolder folder;
    std::unique_ptr<MainWindowBars> window;
    bars::TuxBarManager* manager = nullptr;
};

TEST_F(BarOwnerWindowTest, TheLayoutIsSavedWhenTheOwnerGoesAndOnlyThen)
{
    const std::string iniFile = folder.Path("bars.ini");
    manager->SetIniFileName(iniFile);
    // The case where the owner stays has to come first: Destroying marks the form for good, and
    // every later case runs with that mark set. Both stores are on in it, so only the missing mark
    // can explain that nothing is written.
    const struct {
        const char* name;
        bool ownerGoes;
        bool inRegistry;
        bool inIniFile;
    } cases[] = {
        {"window made again", false, true, true},
        {"registry only", true, true, false},
        {"INI file only", true, false, true},
        {"both", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            win::TRegistry reg;
            // Each case starts with neither store present, otherwise what the case before saved
            // would pass for a new layout.
            reg.DeleteKey("\\SOFTWARE\\PELLAWINSBRY");
        }
        rtl::DeleteFile(iniFile);
        manager->SetStoreInRegistry(c.inRegistry);
        manager->SetStoreInIniFile(c.inIniFile);
        if (c.ownerGoes) {
            // The window's own destruction comes while the form is being destroyed.
            form->Destroying();
        }
        // Sending the message does not destroy the window, which is why one form serves all four
        // cases.
        Send(win::WM_DESTROY);
        win::TRegistry reg;
        // The false keeps OpenKey from creating the key, so that looking for the layout cannot
        // produce it.
        const bool registryWritten = reg.OpenKey("\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU", false) && reg.ValueExists("BarCount");
        EXPECT_EQ(registryWritten, c.ownerGoes && c.inRegistry);
        EXPECT_EQ(rtl::FileExists(iniFile), c.ownerGoes && c.inIniFile);
        if (c.ownerGoes && c.inIniFile) {
            // The default of 0 stands for a missing entry, so a count of 2 can only come from the
            // file.
            EXPECT_EQ(rtl::TMemIniFile(iniFile).ReadInteger("Form1.BarManager.Main", "BarCount", 0), 2);
        }
    }
}

TEST_F(BarOwnerWindowTest, ANewMenuFontIsTakenOnlyForItsOwnSetting)
{
    // The system's metrics outlive the test, so they are kept here and put back at the end.
    win::NONCLIENTMETRICS saved{};
    ASSERT_NE(win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof(saved), &saved, 0), 0);
    manager->SetUseSystemFont(true);
    const int designedHeight = manager->Font()->Height();

    win::NONCLIENTMETRICS changed = saved;
    changed.lfMenuFont.lfHeight = -19;
    changed.lfMenuFont.lfFaceName = "Verdana";
    // With the last argument at 0 the system announces nothing, so the manager learns of the
    // change only from the messages sent below.
    ASSERT_NE(win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, 0), 0);
    // The font has already changed in the system, but this message speaks of the work area, so the
    // manager must keep its old height.
    Send(win::WM_SETTINGCHANGE, win::SPI_SETWORKAREA);
    EXPECT_EQ(manager->Font()->Height(), designedHeight);
    Send(win::WM_SETTINGCHANGE, win::SPI_SETNONCLIENTMETRICS);
    EXPECT_EQ(manager->Font()->Height(), -19);
    EXPECT_EQ(manager->Font()->Name(), "Verdana");
    win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof(saved), &saved, 0);
}

TEST_F(BarOwnerWindowTest, NewSystemColoursReachTheFlatToolbarColours)
{
    const win::COLORREF saved = win::GetSysColor(win::COLOR_BTNSHADOW);
    const int element = win::COLOR_BTNSHADOW;
    // The channels 0x50, 0x64 and 0x78 are 80, 100 and 120. Eight tenths of them are 64, 80 and
    // 96, which gives the 0x00405060 expected below.
    const win::COLORREF shadow = 0x00506478;
    const gui::TColor before = manager->FlatBorderColor();
    win::SetSysColors(1, &element, &shadow);
    Send(win::WM_SYSCOLORCHANGE);
    // Each channel of the button shadow at eight tenths.
    EXPECT_NE(manager->FlatBorderColor(), before);
    EXPECT_EQ(manager->FlatBorderColor(), gui::TColor(0x00405060));
    // Putting the old colour back serves two ends: the system is left as it was, and the border
    // colour has to return to its first value.
    win::SetSysColors(1, &element, &saved);
    Send(win::WM_SYSCOLORCHANGE);
    EXPECT_EQ(manager->FlatBorderColor(), before);
}

TEST_F(BarOwnerWindowTest, FloatingBarsComeBackInsideTheWorkArea)
{
    win::RECT area{};
    ASSERT_NE(win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &area, 0), 0);
    // The expected -1 and -2 are marks, not positions. They stand for the bottom and right edges,
    // where the result depends on the bar's size, known only further down.
    const struct {
        const char* name;
        int left;
        int top;
        int expectedLeft;
        int expectedTop;
    } cases[] = {
        {"inside", area.left + 40, area.top + 50, area.left + 40, area.top + 50},
        {"beyond the left and bottom", area.left - 500, area.bottom + 5000, area.left, -1},
        {"beyond the right and top", area.right + 10, area.top - 70, -2, area.top},
    };
    bars::TuxBar* floating = manager->Bars()->AddBar();
    floating->SetCaption("Floating");
    floating->SetFloatClientWidth(100);
    floating->SetFloatClientHeight(30);
    ASSERT_EQ(floating->DockingStyle(), bars::dsNone);
    // The bar has no control, so it is the stored float position that gets corrected, not a
    // window.
    ASSERT_EQ(floating->Control(), nullptr);
    // The client size plus the borders of a floating bar. At the right edge the whole bar has to
    // fit, so its left becomes the area's right minus this width.
    const int width = 100 + floating->HorzBorderSize(bars::dsNone);
    const int height = 30 + floating->VertBorderSize(bars::dsNone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        floating->SetFloatLeft(c.left);
        floating->SetFloatTop(c.top);
        Send(win::WM_SETTINGCHANGE, win::SPI_SETWORKAREA);
        EXPECT_EQ(floating->FloatLeft(), c.expectedLeft == -2 ? area.right - width : c.expectedLeft);
        EXPECT_EQ(floating->FloatTop(), c.expectedTop == -1 ? area.bottom - height : c.expectedTop);
    }
    // A display change brings them in too; docked bars keep their float position for when they float again.
    floating->SetFloatLeft(area.left - 500);
    // The menu bar is docked and put outside the area as well, to show that only the floating bar
    // is moved.
    window->menubar->SetFloatLeft(area.left - 300);
    Send(win::WM_DISPLAYCHANGE);
    EXPECT_EQ(floating->FloatLeft(), area.left);
    EXPECT_EQ(window->menubar->FloatLeft(), area.left - 300);
}

TEST_F(BarOwnerWindowTest, BarsWaitingForTheirWindowsShowOnceTheOwnersWindowIsMade)
{
    // The dock needs a parent window before its own window can be made further down.
    window->dock->SetParent(form);
    manager->BeginBarRestoring();
    Send(win::WM_CREATE);
    // Nobody waited: the list goes.
    EXPECT_FALSE(manager->IsRestoringBars());

    manager->BeginBarRestoring();
    manager->AddRestoringBar(window->menubar);
    // Without its control the bar cannot merely be uncovered: the message has to make a new one,
    // and the dock's window with it.
    window->menubar->ItemLinks()->FreeBarControl();
    ASSERT_EQ(window->menubar->Control(), nullptr);
    Send(win::WM_CREATE);
    EXPECT_TRUE(window->dock->HandleAllocated());
    EXPECT_NE(window->menubar->Control(), nullptr);
    EXPECT_TRUE(window->menubar->Visible());
    // This state holds only while the windows are being made and must be over once the message has
    // been handled.
    EXPECT_FALSE(manager->IsCreatingBarHandles());
    manager->EndBarRestoring();
}

TEST_F(BarOwnerWindowTest, ActivationFollowsTheOwnersWindow)
{
    EXPECT_FALSE(manager->MainFormActive());
    Send(win::WM_ACTIVATE, win::WA_ACTIVE);
    EXPECT_TRUE(manager->MainFormActive());
    // Leaving for a window inside the form keeps it active, as does any deactivation while it is enabled.
    Send(win::WM_ACTIVATE, win::WA_INACTIVE);
    EXPECT_TRUE(manager->MainFormActive());
    // Unlike the deactivation above, the whole application going inactive does count, and its
    // return brings the form back.
    Send(win::WM_ACTIVATEAPP, 0);
    EXPECT_FALSE(manager->MainFormActive());
    Send(win::WM_ACTIVATEAPP, 1);
    EXPECT_TRUE(manager->MainFormActive());
    win::WINDOWPOS hiding{};
    // A window about to be hidden makes the form inactive already at the announcement, before the
    // change is done.
    hiding.flags = win::SWP_HIDEWINDOW;
    Send(win::WM_WINDOWPOSCHANGING, 0, reinterpret_cast<win::LPARAM>(&hiding));
    EXPECT_FALSE(manager->MainFormActive());
    // Coming back from the other application does not reactivate what a hidden window left.
    Send(win::WM_ACTIVATEAPP, 0);
    Send(win::WM_ACTIVATEAPP, 1);
    EXPECT_FALSE(manager->MainFormActive());
    win::WINDOWPOS showing{};
    showing.flags = win::SWP_SHOWWINDOW;
    Send(win::WM_WINDOWPOSCHANGED, 0, reinterpret_cast<win::LPARAM>(&showing));
    EXPECT_TRUE(manager->MainFormActive());
    // The last argument names the window being activated. Zero is not the form's handle, so the
    // form counts as left; its own handle makes it active again.
    Send(win::WM_MDIACTIVATE, 0, 0);
    EXPECT_FALSE(manager->MainFormActive());
    Send(win::WM_MDIACTIVATE, 0, reinterpret_cast<win::LPARAM>(form->Handle()));
    EXPECT_TRUE(manager->MainFormActive());
}

// Help on an item of an open menu: the item's own context, else the nearest item up the chain of menus
// that opened it, else the topmost bar's; the application's help is what gets asked.
class BarHelpTest : public BarControlTest {
public:
    // Notes each request and clears callHelp, so that the application does not go on to open real
    // help.
    bool Help(win::WORD command, int data, bool& callHelp)
    {
        asked.push_back({command, data});
        callHelp = false;
        return true;
    }

protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 300);
        menuLinks = MakeLinks(manager, {{"&File", 40, 20}, {"&Tools", 40, 20}});
        itemLinks = MakeLinks(manager, {{"Calculator", 80, 20}, {"Formulas", 80, 20}});
        menuBar = MakeBar(menuLinks, {0, 0, 200, 22}, &recording);
        menu = MakeBar(itemLinks, {40, 22, 160, 80}, &recording);
        // This link makes the chain: from the menu the search for help goes on to the bar that
        // opened it.
        menu->SetParentBar(menuBar);
        gui::Application()->OnHelp = gui::THelpEvent::Of<&BarHelpTest::Help>(this);
    }
    void TearDown() override
    {
        // The application outlives the fixture, so the handler bound to it has to go. The two bars
        // are then unlinked in both directions before the base takes them down.
        gui::Application()->OnHelp = {};
        menu->SetParentBar(nullptr);
        menuBar->SetChildBar(nullptr);
        BarControlTest::TearDown();
    }

    // Goes straight to the manager's handler, not through the window and its hook.
    void AskHelp()
    {
        win::HELPINFO info{};
        info.hItemHandle = form->Handle();
        manager->OwnerWindowMessage(form->Handle(), win::WM_HELP, 0, reinterpret_cast<win::LPARAM>(&info));
    }

    struct Asked {
        win::WORD command;
        int data;
        friend bool operator==(const Asked&, const Asked&) = default;
    };
    std::vector<Asked> asked;
    TestItemLinks* menuLinks = nullptr;
    TestItemLinks* itemLinks = nullptr;
    TestBarControl* menuBar = nullptr;
    TestBarControl* menu = nullptr;
};

TEST_F(BarHelpTest, HelpComesFromTheItemOrTheNearestOneUpTheChain)
{
    // The first context that is not 0 wins, from the item outwards: 40 on the item, else 30 on the
    // item that opened the menu, else the bar's 50. With all three at 0 nothing is asked.
    const struct {
        const char* name;
        int menuItemContext;
        int itemContext;
        int barContext;
        int shown;
    } cases[] = {
        {"the item's own", 30, 40, 50, 40},
        {"the opening item's", 30, 0, 50, 30},
        {"the topmost bar's", 0, 0, 50, 50},
        {"none", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        menuLinks->At(1)->Item()->SetHelpContext(c.menuItemContext);
        itemLinks->At(1)->Item()->SetHelpContext(c.itemContext);
        menuBar->SetHelpContext(c.barContext);
        // The bar's item is selected before the menu's, so that the menu ends as the active bar,
        // from which the search starts.
        menuBar->SelectItemControl(menuLinks->Link(1)->Control());
        menu->SelectItemControl(itemLinks->Link(1)->Control());
        ASSERT_EQ(bars::uxBarActiveBarControl(), menu);
        AskHelp();
        const std::vector<Asked> expected =
            c.shown ? std::vector<Asked>{{gui::HELP_CONTEXT, c.shown}} : std::vector<Asked>{};
        EXPECT_EQ(asked, expected);
        // Asking for help closes the menus, even in the case where no context was found.
        EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
        menuBar->ClearSelection();
    }
}

TEST_F(BarHelpTest, AFormWithAHelpButtonShowsItAsAPopupBelowTheItem)
{
    form->SetBorderIcons(gui::TBorderIcons((1u << gui::biSystemMenu) | (1u << gui::biHelp)));
    itemLinks->At(0)->Item()->SetHelpContext(40);
    menuBar->SelectItemControl(menuLinks->Link(0)->Control());
    menu->SelectItemControl(itemLinks->Link(0)->Control());
    win::RECT item{};
    // Measured before the question, because asking for help ends the menu.
    menu->GetItemScreenRect(itemLinks->Link(0)->Control(), item);
    AskHelp();
    // The low word is the middle of the item and the high word its bottom: an item from 100 to 180
    // across gives 140.
    const win::LPARAM below = win::MAKELONG(win::WORD((item.left + item.right) / 2), win::WORD(item.bottom));
    // The position has to be asked for first, since it applies to the popup that follows.
    EXPECT_EQ(asked, (std::vector<Asked>{{gui::HELP_SETPOPUP_POS, int(below)}, {gui::HELP_CONTEXTPOPUP, 40}}));
}

}  // namespace
}  // namespace barstest

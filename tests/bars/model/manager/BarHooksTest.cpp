// Keys and clicks reaching the main window's bars through the thread hooks, without the focus: Alt with
// a letter opens a menu, shortcuts run from the form (also an item of another manager of the form, one of
// an edit's popup menu typed in the edit, and from a second form only where the main form's manager allows
// it), presses and releases outside an open menu close it or are swallowed, the wheel is swallowed while a
// menu is open.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/NavigationTree.h"
#include "tests/support/KeyPresses.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarManager.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Application.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The root element callback is a plain function with no object of its own, so it finds the tree
// through this variable. UseRootElement sets it and TearDown clears it.
NavigationTree* hooksRootTree = nullptr;

// Notes the mouse releases and wheel messages a control's window receives.
class ReleaseAndWheelSpy {
public:
    // The old handler is stored in the initializer list, before the body puts Handle in its place;
    // the other way round Handle would call itself.
    explicit ReleaseAndWheelSpy(gui::TControl* control) : control_(control), previous_(control->WindowProc)
    {
        control->WindowProc = gui::TWndMethod::Of<&ReleaseAndWheelSpy::Handle>(this);
    }
    // Writes to the control, so the spy has to be destroyed before it. As a local of a test it
    // goes before TearDown frees the bars.
    ~ReleaseAndWheelSpy() { control_->WindowProc = previous_; }
    // A copy would put the old handler back a second time, and the installed handler is bound to
    // the address of this one object.
    ReleaseAndWheelSpy(const ReleaseAndWheelSpy&) = delete;
    ReleaseAndWheelSpy& operator=(const ReleaseAndWheelSpy&) = delete;

    std::vector<win::UINT> seen;

private:
    void Handle(win::TMessage& message)
    {
        if (message.Msg == win::WM_RBUTTONUP || message.Msg == win::WM_MOUSEWHEEL) {
            seen.push_back(message.Msg);
        }
        // Passes on what it noted as well as what it ignored, so the control behaves as it does
        // without the spy.
        previous_(message);
    }

    gui::TControl* control_;
    gui::TWndMethod previous_;
};

// Gives the same root for whatever window is asked about, and null while no tree is set.
bars::IuxBarAccessibilityHelper* HooksTreeRoot(win::HWND) { return hooksRootTree ? hooksRootTree->root : nullptr; }

class BarHooksTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        // A fatal assertion in the base SetUp would return from that function alone and let this
        // one run on, so the window is tested before its handle is used.
        if (window) {
            win::SetFocus(window->Handle());
        }
    }
    void TearDown() override
    {
        // A menu still open while its window goes trips over its manager going first.
        if (!OpenChain().empty()) {
            // The last entry is the outermost bar; closing it takes the menus below it along.
            OpenChain().back()->CloseControl();
        }
        // The callback goes first, then the variable it reads, then the tree, so that no call can
        // reach a freed element. The tree was built on the manager and is therefore freed before
        // the base class takes the window down.
        bars::uxBarRootAccessibleObjectProc = nullptr;
        hooksRootTree = nullptr;
        tree.reset();
        // Null in the tests that make no second form, which delete accepts.
        delete secondForm;
        MainBarsFixture::TearDown();
    }

    // Null for an unknown name and for a component that is no bar item. The tests use the result
    // unchecked, so a renamed item in the fixture crashes them instead of failing an expectation.
    bars::TuxBarItem* Item(const char* name) const { return dynamic_cast<bars::TuxBarItem*>(window->FindComponent(name)); }
    void AltAlone()
    {
        // No other key comes between press and release, which is what sets this apart from Alt
        // with a letter in OpenFileMenu.
        driver.KeyDown(win::VK_MENU);
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
    }
    // The menu keys reach a stand-in root element owned by the window's manager.
    NavigationTree& UseRootElement()
    {
        tree = std::make_unique<NavigationTree>(manager);
        tree->root->windows = nullptr;
        tree->AddRow(tree->root, {"F", "R"});
        hooksRootTree = tree.get();
        bars::uxBarRootAccessibleObjectProc = &HooksTreeRoot;
        return *tree;
    }
    void OpenFileMenu()
    {
        // Alt stays down while the letter is typed, and its release comes after the menu was
        // opened. The release is thus part of what the tests see: it must not start the navigation
        // that AltAlone starts.
        driver.KeyDown(win::VK_MENU);
        driver.PressKey('F');
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
    }
    // The open menus, innermost first.
    std::vector<bars::TCustomuxBarControl*> OpenChain() const
    {
        std::vector<bars::TCustomuxBarControl*> chain;
        // Starts at the active control and climbs through the parents. With the File menu open the
        // result is the menu at index 0 and the main menu bar at index 1; with nothing active it
        // is empty.
        for (bars::TCustomuxBarControl* control = bars::uxBarActiveBarControl(); control;
             control = control->ParentBarControl()) {
            chain.push_back(control);
        }
        return chain;
    }

    std::unique_ptr<NavigationTree> tree;
    gui::TForm* secondForm = nullptr;
};

TEST_F(BarHooksTest, AltAloneSelectsTheFirstMenuOfTheMainMenuBarWithoutOpeningIt)
{
    // Ties the component name used below to the title the user sees, so that a changed fixture is
    // noticed here.
    ASSERT_EQ(Item("uxBarSubItem1")->Caption(), "&File");
    AltAlone();
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    EXPECT_TRUE(navigation->NavigationMode());
    ASSERT_NE(mainMenu->GetSelectedControl(), nullptr);
    EXPECT_EQ(mainMenu->GetSelectedControl()->GetItem(), Item("uxBarSubItem1"));
    // The main menu bar itself counts as an entry of the chain once it is active. One entry
    // therefore means that no menu is open below it.
    EXPECT_EQ(OpenChain(), (std::vector<bars::TCustomuxBarControl*>{mainMenu})) << "no menu opens";

    driver.PressKey(win::VK_ESCAPE);
    driver.Pump();
    EXPECT_EQ(mainMenu->GetSelectedControl(), nullptr);
    EXPECT_TRUE(OpenChain().empty());
}

TEST_F(BarHooksTest, TheMainFormGoingInactiveEndsTheKeyboardsWalkThroughTheMenus)
{
    AltAlone();
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    ASSERT_NE(mainMenu->GetSelectedControl(), nullptr);
    ASSERT_NE(navigation->SelectedObject(), nullptr);
    // Made active first, so that the second call is a change from active to inactive whatever the
    // state was before.
    manager->SetMainFormActive(true, false, nullptr);
    manager->SetMainFormActive(false, false, nullptr);
    EXPECT_EQ(navigation->SelectedObject(), nullptr);
    EXPECT_EQ(mainMenu->GetSelectedControl(), nullptr);
}

// The first pass flips the setting that shows the close button, the second its flat look. Each
// enters the menu bar by keyboard anew, since the change before has taken the selection away.
TEST_F(BarHooksTest, TheCloseButtonsSettingsTakeTheMainMenuBarsSelectionAndLayItOutAgain)
{
    for (bool flat : {false, true}) {
        AltAlone();
        ASSERT_NE(mainMenu->GetSelectedControl(), nullptr) << flat;
        if (flat) {
            // Sets the opposite of the present value, so the call is a real change whatever the
            // default is.
            manager->SetFlatCloseButton(!manager->FlatCloseButton());
        } else {
            manager->SetShowCloseButton(!manager->ShowCloseButton());
        }
        EXPECT_EQ(mainMenu->GetSelectedControl(), nullptr) << flat;
        // Ends the navigation of this pass, so that the next Alt enters it afresh.
        bars::uxBarNavigationControllerInstance()->StopNavigation();
        bars::uxBarNavigationControllerInstance()->LeaveNavigationMode();
    }
    auto* toolbar = dynamic_cast<bars::TuxBarControl*>(mainMenu);
    ASSERT_NE(toolbar, nullptr);
    // The first pass flipped the close button's setting once and nothing flipped it back, so the
    // bar must show the button by now.
    EXPECT_TRUE(toolbar->HasMDIButtons()) << "the close button shows";
}

TEST_F(BarHooksTest, AltWithALetterOpensItsMenuAndTheAltReleaseSelectsNothingMore)
{
    OpenFileMenu();
    const auto chain = OpenChain();
    ASSERT_EQ(chain.size(), 2u) << "the File menu below the main menu bar";
    EXPECT_EQ(chain[1], mainMenu);
    EXPECT_EQ(mainMenu->GetSelectedControl()->GetItem(), Item("uxBarSubItem1"));
    // The title is selected on the bar because its menu is open, not because the keyboard walks
    // the bars. The Alt release that came after the letter has not entered navigation mode.
    EXPECT_FALSE(bars::uxBarNavigationControllerInstance()->NavigationMode());
    EXPECT_EQ(bars::uxBarNavigationControllerInstance()->SelectedObject(), nullptr);
}

// The third row differs from the second in the setting alone, and the fourth from the third in
// Shift alone. So it is the setting that lets F10 in and Shift that keeps it out.
TEST_F(BarHooksTest, AltAndF10AloneEnterNavigationF10OnlyWhereTheManagerAsksForItShiftF10Never)
{
    NavigationTree& elements = UseRootElement();
    const struct {
        std::vector<win::UINT> keys;
        bool useF10;
        bool enters;
    } cases[] = {
        {{win::VK_MENU}, false, true},
        {{win::VK_F10}, false, false},
        {{win::VK_F10}, true, true},
        {{win::VK_SHIFT, win::VK_F10}, true, false},
    };
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    for (const auto& c : cases) {
        manager->SetUseF10ForMenu(c.useF10);
        for (win::UINT key : c.keys) {
            driver.KeyDown(key);
        }
        // Released in reverse order, as nested keys are: for Shift+F10 the order is Shift down,
        // F10 down, F10 up, Shift up, so Shift is held for the whole F10 stroke.
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) {
            driver.KeyUp(*key);
        }
        driver.Pump();
        EXPECT_EQ(navigation->NavigationMode(), c.enters) << c.keys.size() << " keys, F10 " << c.useF10;
        EXPECT_EQ(navigation->SelectedObject() != nullptr, c.enters) << c.keys.size() << " keys, F10 " << c.useF10;
        EXPECT_EQ(bars::TuxBarAccessibilityHelper::Of(navigation->SelectedObject()),
                  c.enters ? elements.root->GetChildAt(0) : nullptr);
        // Leaves the mode even if the case did not enter it, so each row starts from the same
        // state.
        navigation->StopNavigation();
        navigation->LeaveNavigationMode();
    }
}

TEST_F(BarHooksTest, AShortcutRunsThroughTheFormsManagersAndFromASecondFormOnlyWhereAllowed)
{
    Item("NewProject")->SetShortCut(gui::scCtrl | 'N');
    auto* panel = new gui::TPanel(window.get());
    panel->SetParent(window.get());
    panel->SetBounds(0, 200, 300, 60);
    // The second manager is owned by a panel on the window and not by the window itself, so its
    // shortcut must be found by way of the form's controls.
    auto* other = new bars::TuxBarManager(panel);
    auto* otherButton = new bars::TuxBarButton(window.get());
    otherButton->SetName("OtherButton");
    otherButton->SetShortCut(gui::scCtrl | 'K');
    ClickCounter log;
    otherButton->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&log);
    bars::TuxBar* otherBar = other->Bars()->AddBar();
    otherBar->ItemLinks()->AddItemLink(otherButton);
    otherBar->SetDockingStyle(bars::dsTop);
    otherBar->SetVisible(true);
    driver.Pump();

    testsupport::PressWith(driver, {win::VK_CONTROL}, 'N');
    // Comparing the whole list also shows that the shortcut ran its item once and ran no other.
    EXPECT_EQ(window->clicks, std::vector<std::string>{"NewProjectClick"}) << "the window's own item";
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'K');
    EXPECT_EQ(log.count, 1) << "the other manager of the form knows it";

    // The second form has no manager here. Its keys can reach the window's items only through the
    // application's main form, which is why that is set now.
    gui::Application()->SetMainForm(window.get());
    secondForm = new gui::TForm(nullptr);
    secondForm->SetBounds(600, 100, 200, 100);
    secondForm->Show();
    for (const bool allow : {false, true}) {
        manager->SetAllowCallFromAnotherForm(allow);
        // Activation and focus both go to the second form in each pass, so the key press starts
        // outside the window that owns the item.
        win::SetActiveWindow(secondForm->Handle());
        win::SetFocus(secondForm->Handle());
        // Without this the count of one pass would include the clicks of the passes before and the
        // first half of the test.
        window->clicks.clear();
        testsupport::PressWith(driver, {win::VK_CONTROL}, 'N');
        EXPECT_EQ(window->clicks.size(), allow ? 1u : 0u) << "allowed " << allow;
    }
    // The application object outlives this test and must not keep pointing at its window.
    gui::Application()->SetMainForm(nullptr);
}

// An edit of the window linked to a popup menu: a shortcut of the menu's items, typed in the edit, runs the
// item and does not reach the edit's text.
TEST_F(BarHooksTest, AShortcutOfAnEditsPopupMenuTypedInTheEditRunsItsItem)
{
    auto* edit = new gui::TEdit(window.get());
    edit->SetParent(window.get());
    edit->SetBounds(10, 200, 120, 21);
    auto* popup = new bars::TuxBarPopupMenu(window.get());
    auto* print = new bars::TuxBarButton(window.get());
    print->SetCaption("Print");
    print->SetShortCut(gui::scCtrl | 'P');
    ClickCounter printed;
    print->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&printed);
    popup->ItemLinks()->AddItemLink(print);
    // The link is what joins the edit and the menu. The button sits in no bar, so the shortcut can
    // be found through the menu alone.
    bars::TuxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
    link->SetControl(edit);
    link->SetPopupMenu(popup);
    driver.Pump();
    edit->SetFocus();
    driver.Pump();
    // The key goes to the focused window; without the focus in the edit the checks below would
    // prove nothing.
    ASSERT_EQ(win::GetFocus(), edit->Handle());

    testsupport::PressWith(driver, {win::VK_CONTROL}, 'P');
    EXPECT_EQ(printed.count, 1);
    // An empty text shows that the key press was consumed after running the item and did not go on
    // to the edit as a character.
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(win::GetFocus(), edit->Handle()) << "the edit keeps the keyboard";
}

// The user turning to another program: from the window's deactivation towards it until the application
// hears it lost the activation, the program counts as inactive already.
TEST_F(BarHooksTest, TheApplicationIsInactiveFromItsDeactivationTowardsAnotherProgram)
{
    ASSERT_TRUE(bars::uxBarIsAppActive());
    // The last argument names the window that takes over. Windows passes null when it belongs to
    // another program, and that is how this deactivation is told from one between two windows of
    // the application.
    win::SendMessage(window->Handle(), win::WM_ACTIVATE, win::WA_INACTIVE, 0);
    EXPECT_FALSE(bars::uxBarIsAppActive()) << "deactivated towards a window of another program";
    // The late notice confirms what was assumed since the deactivation; the state must not flip
    // back in between.
    win::SendMessage(window->Handle(), win::WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(bars::uxBarIsAppActive());
    win::SendMessage(window->Handle(), win::WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(bars::uxBarIsAppActive());
}

TEST_F(BarHooksTest, WithAMenuOpenARightReleaseOutsideIsSwallowedAndTheWheelToo)
{
    OpenFileMenu();
    ASSERT_EQ(OpenChain().size(), 2u);
    bars::TuxBarControl* toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
    // Placed once the menu is open, so it sees nothing of the keys and messages that opened it.
    ReleaseAndWheelSpy spy(toolbar);
    // A release with no press before it, so that the press itself cannot be what closes a menu.
    // The wheel below turns by one notch, -120.
    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Right, 5, 5);
    driver.Wheel(toolbar->Handle(), -120, 5, 5);
    driver.Pump();
    // The spy notes messages at the control's own handler. An empty list means they were stopped
    // before they got that far.
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(OpenChain().size(), 2u) << "neither closes the menu";
}

TEST_F(BarHooksTest, ALeftPressOutsideClosesTheMenusOneLevelAtATimeUntilItLiesInTheRest)
{
    OpenFileMenu();
    const auto chain = OpenChain();
    ASSERT_EQ(chain.size(), 2u);
    // Five pixels in from the right end of the bar, a spot past its titles.
    const int empty = mainMenu->ClientWidth() - 5;
    // Only live controls are compared: the File menu's control goes, and a new one may take its place.
    const controls::TclObjectLinkHolder fileMenu(chain[0]);
    driver.MouseDown(mainMenu->Handle(), win::TestDriver::Button::Left, empty, 5);
    driver.Pump();
    const auto rest = OpenChain();
    // The link holder turns false when the control it refers to is freed, so the check holds even
    // if a new control has the same address.
    EXPECT_FALSE(fileMenu) << "the File menu closed";
    // The bar may stay active or not after taking the press; both are accepted, but nothing may be
    // open below it.
    EXPECT_TRUE(rest.empty() || rest.back() == mainMenu) << "the main menu bar takes the press itself";
    driver.MouseUp(mainMenu->Handle(), win::TestDriver::Button::Left, empty, 5);
    driver.Pump();
    // Closes what the first half may have left active, so that the second half opens the File menu
    // from a clean start.
    if (!OpenChain().empty()) {
        OpenChain().back()->CloseControl();
    }

    OpenFileMenu();
    ASSERT_EQ(OpenChain().size(), 2u);
    bars::TuxBarControl* toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
    // This toolbar is in no way part of the open chain, so no level contains the press and all of
    // them close, where the press on the main menu bar spared that bar.
    driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, 5, 5);
    driver.Pump();
    EXPECT_TRUE(OpenChain().empty()) << "a press on another window closes every level";
}

TEST_F(BarHooksTest, AltAloneInAToolbarEditActivatesTheMainMenuBarTheDirectCallAnswersOne)
{
    UseRootElement();
    bars::TuxBarNavigationController* navigation = bars::uxBarNavigationControllerInstance();
    // The two top bits set mean that the key was down before and is now released, so this is the
    // end of an Alt stroke. The answer 1 says that the bars used the key, and 0 that they leave it
    // to others.
    EXPECT_EQ(bars::uxBarCallKeyboardHookDirectly(win::VK_MENU, win::LPARAM(0xC0000000)), 1);
    EXPECT_TRUE(navigation->NavigationMode());
    // Back out of the mode before the next key, so that Q is judged outside navigation.
    navigation->StopNavigation();
    navigation->LeaveNavigationMode();
    EXPECT_EQ(bars::uxBarCallKeyboardHookDirectly('Q', win::LPARAM(0xC0000000)), 0) << "a key-up the bars leave";
}

}  // namespace
}  // namespace barstest

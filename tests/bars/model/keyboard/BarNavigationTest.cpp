// Keyboard navigation and key tips through the keyboard hook on a tree of stand-in elements: Alt alone
// selects the first element, held for 500 ms (or released earlier) it shows the labels; labels are made
// unique; typed characters narrow the labels and run the one typed whole; Tab and the arrows move the
// selection (on a tree whose root offers no labels, as the bars of this program do).

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/NavigationTree.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/keyboard/uxBarNavigation.h"

#include "platform/services/Sound.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The root is looked up through a plain function pointer that carries no context, so the current
// tree has to be reachable from here. SetUp and TearDown keep it in step with the fixture's tree.
NavigationTree* navigationTree = nullptr;

bars::IuxBarAccessibilityHelper* NavigationTreeRoot(win::HWND) { return navigationTree ? navigationTree->root : nullptr; }

class BarNavigationTest : public BarsTest {
protected:
    // The order matters: the manager needs the form, the tree needs the manager, and the form
    // takes the focus before a test sends its first key.
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(400, 300);
        manager = new bars::TuxBarManager(form);
        win::SetFocus(form->Handle());
        tree = std::make_unique<NavigationTree>(manager);
        navigationTree = tree.get();
        bars::uxBarRootAccessibleObjectProc = &NavigationTreeRoot;
        navigation = bars::uxBarNavigationControllerInstance();
    }
    // The lookup is cut off before the tree goes, so that nothing can reach a root that is being
    // destroyed. The tree goes before the base fixture, as it was built on the manager.
    void TearDown() override
    {
        bars::uxBarRootAccessibleObjectProc = nullptr;
        navigationTree = nullptr;
        tree.reset();
        BarsTest::TearDown();
    }

    // No time is advanced between the two, so the labels come from the release and not from the
    // wait running out.
    void AltAlone()
    {
        driver.KeyDown(win::VK_MENU);
        driver.KeyUp(win::VK_MENU);
        driver.Pump();
    }
    void Press(win::UINT key)
    {
        driver.PressKey(key);
        driver.Pump();
    }
    bars::IuxBarAccessibilityHelper* Selected() const { return navigation->SelectedObject(); }

    bars::TuxBarManager* manager = nullptr;
    std::unique_ptr<NavigationTree> tree;
    bars::TuxBarNavigationController* navigation = nullptr;
};

TEST_F(BarNavigationTest, AltPressedAndReleasedAloneSelectsTheFirstElementAndShowsTheLabelsAtOnce)
{
    const auto row = tree->AddRow(tree->root, {"F", "E", "V"});
    AltAlone();
    EXPECT_TRUE(navigation->NavigationMode());
    EXPECT_EQ(Selected(), row[0]);
    // Texts() gives the labels in alphabetical order, not in the order of the row, here F, E, V.
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"E", "F", "V"}));

    Press(win::VK_ESCAPE);
    EXPECT_FALSE(navigation->KeyTipsShown()) << "Escape past the top container stops navigation";
    EXPECT_TRUE(tree->windows.Texts().empty());
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BarNavigationTest, HoldingAltShowsTheLabelsAfterHalfASecondNotBefore)
{
    tree->AddRow(tree->root, {"F", "E"});
    driver.KeyDown(win::VK_MENU);
    driver.Pump();
    // One millisecond short of the 500: the wait is still on and no label shows. The single one
    // added below completes it.
    driver.AdvanceBy(499);
    EXPECT_TRUE(navigation->WaitingForKeyTips());
    EXPECT_TRUE(tree->windows.Texts().empty());
    driver.AdvanceBy(1);
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"E", "F"}));
    EXPECT_FALSE(navigation->WaitingForKeyTips());
    driver.KeyUp(win::VK_MENU);
    driver.Pump();
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"E", "F"})) << "the release keeps them";
}

TEST_F(BarNavigationTest, AltWithAnotherKeyShowsNoLabelsAndSelectsNothing)
{
    tree->AddRow(tree->root, {"F", "E"});
    driver.KeyDown(win::VK_MENU);
    driver.PressKey('Q');
    driver.KeyUp(win::VK_MENU);
    driver.Pump();
    // Well past the 500 ms, to show that the other key ended the wait instead of merely delaying
    // the labels.
    driver.AdvanceBy(1000);
    EXPECT_FALSE(navigation->NavigationMode());
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_TRUE(tree->windows.Texts().empty());
}

TEST_F(BarNavigationTest, LabelsAreMadeUniqueByTheirPlaceInTheirGroup)
{
    // A label must neither equal another nor begin one, or typing it would run its element before
    // the longer one could be finished; hence F beside FX becomes F1. In the fourth case numbering
    // the two F gives F1 and F2, the new F1 meets the one already there, and numbering those two
    // gives F11 and F12.
    const struct {
        std::vector<std::string> labels;
        std::vector<std::string> unique;
    } cases[] = {
        {{"F", "F", "FX"}, {"F1", "F2", "FX"}},
        {{"F", "FX"}, {"F1", "FX"}},
        {{"A", "B", "C"}, {"A", "B", "C"}},
        {{"F", "F", "F1"}, {"F11", "F2", "F12"}},
        {{"", ""}, {"1", "2"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> labels = c.labels;
        bars::uxBarMakeKeyTipsUnique(labels);
        EXPECT_EQ(labels, c.unique) << c.labels.size() << " labels, first " << c.labels.front();
    }
    // The numbers are padded to the width of the count: twelve labels run from Y01 to Y12, a
    // thousand from Y0001 to Y1000. Without the zeros Y1 would begin Y10, Y11 and Y12.
    for (const int count : {12, 1000}) {
        std::vector<std::string> labels(std::size_t(count), "Y");
        bars::uxBarMakeKeyTipsUnique(labels);
        const std::string digits = std::to_string(count);
        EXPECT_EQ(labels.front(), "Y" + std::string(digits.size() - 1, '0') + "1");
        EXPECT_EQ(labels.back(), "Y" + digits);
    }
}

TEST_F(BarNavigationTest, ShownLabelsAreCutToThreeCharactersAndHiddenElementsKeepUnshownLabels)
{
    // The last element is hidden below: it keeps its place among the three key tips but gets no
    // window, so only two texts are shown.
    const auto row = tree->AddRow(tree->root, {std::string(40, 'W'), "", "Q"});
    row[2]->shown = false;
    navigation->ShowKeyTips(tree->root, {});
    ASSERT_EQ(navigation->KeyTips().size(), 3u);
    EXPECT_EQ(navigation->KeyTips()[0]->Info().KeyTip, "WWW");
    EXPECT_EQ(navigation->KeyTips()[1]->Info().KeyTip, "D") << "no key tip of its own: the default one";
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"D", "WWW"}));
}

TEST_F(BarNavigationTest, TypingNarrowsTheLabelsAndAWholeLabelRunsItsElement)
{
    const auto row = tree->AddRow(tree->root, {"F", "F", "E"});
    navigation->ShowKeyTips(tree->root, {});
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"E", "F1", "F2"}));
    Press('F');
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(navigation->TypedKeyTip(), "F");
    // The typed text is now F2, a whole label. The numbers follow the row, so it belongs to the
    // second element, and running it ends the showing of labels.
    Press('2');
    EXPECT_EQ(row[1]->executed, 1);
    EXPECT_EQ(row[0]->executed, 0);
    EXPECT_FALSE(navigation->KeyTipsShown());
}

TEST_F(BarNavigationTest, ACharacterBeginningNoLabelBeepsOnceAndRunsNothing)
{
    const auto row = tree->AddRow(tree->root, {"F", "E"});
    navigation->ShowKeyTips(tree->root, {});
    // Emptied just before the key, so that the log holds only what this key caused.
    win::ClearSoundLog();
    Press('Z');
    const auto log = win::SoundLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, win::SoundRequest::Beep);
    EXPECT_EQ(row[0]->executed + row[1]->executed, 0);
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"E", "F"})) << "nothing changes";
}

TEST_F(BarNavigationTest, TabWrapsFromTheLastElementToTheFirstAndShiftTabBack)
{
    // Without a windows manager the root offers no labels, and Tab moves the selection instead of
    // meeting the key tips.
    tree->root->windows = nullptr;
    const auto row = tree->AddRow(tree->root, {"A", "B", "C"});
    AltAlone();
    ASSERT_EQ(Selected(), row[0]);
    // The steps build on each other, starting from A: B, C and round to A, then with Shift back
    // round to C and on to B.
    const struct {
        std::vector<win::UINT> held;
        bars::IuxBarAccessibilityHelper* selected;
    } steps[] = {
        {{}, row[1]}, {{}, row[2]}, {{}, row[0]}, {{win::VK_SHIFT}, row[2]}, {{win::VK_SHIFT}, row[1]},
    };
    for (const auto& step : steps) {
        for (win::UINT key : step.held) {
            driver.KeyDown(key);
        }
        driver.PressKey(win::VK_TAB);
        for (win::UINT key : step.held) {
            driver.KeyUp(key);
        }
        driver.Pump();
        EXPECT_EQ(Selected(), step.selected);
    }
}

TEST_F(BarNavigationTest, ALabelOfAnElementThatCannotActRunsNothingAndTheLabelsStay)
{
    const auto row = tree->AddRow(tree->root, {"A", "B"});
    row[1]->enabled = false;
    navigation->ShowKeyTips(tree->root, {});
    Press('B');
    EXPECT_EQ(row[1]->executed, 0);
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"A", "B"}));
    // That A still runs its element shows that the refused B was not kept as typed text; otherwise
    // the two would be read as BA and match nothing.
    Press('A');
    EXPECT_EQ(row[0]->executed, 1);
}

// The element the keyboard was on goes; the next key finds the first element again, inside a group that
// cannot be selected itself.
TEST_F(BarNavigationTest, AfterTheSelectedElementWentAKeySelectsTheFirstElementDepthFirst)
{
    tree->root->windows = nullptr;
    NavigationElement* group = tree->Add(tree->root, "", {0, 0, 80, 20}, false);
    const auto inner = tree->AddRow(group, {"A", "B"});
    tree->AddRow(tree->root, {"D"}, 30);
    NavigationElement* last = tree->AddRow(tree->root, {"C"}, 60)[0];
    // Makes Alt select the last element rather than the first, so that the Tab further down has a
    // different place to land.
    tree->root->defaultObject = last;
    AltAlone();
    ASSERT_EQ(Selected(), last);
    // The selection is dropped at once, but navigation goes on, and the next key has to find a
    // place to start from.
    last->Leave();
    ASSERT_EQ(Selected(), nullptr);
    Press(win::VK_TAB);
    // The search goes into the group, which cannot be selected, before it looks at D beside it.
    // Tab stops on the element found and does not move one further.
    EXPECT_EQ(Selected(), inner[0]);
}

TEST_F(BarNavigationTest, ArrowsMoveToTheNearestElementInTheirDirection)
{
    const auto top = tree->AddRow(tree->root, {"A", "B"}, 0);
    const auto bottom = tree->AddRow(tree->root, {"C", "D"}, 30);
    tree->root->windows = nullptr;
    AltAlone();
    // A walk round the square, each step from where the last one ended: from A to B, down to D,
    // left to C and up to A again.
    const struct {
        win::UINT key;
        bars::IuxBarAccessibilityHelper* selected;
    } steps[] = {
        {win::VK_RIGHT, top[1]}, {win::VK_DOWN, bottom[1]}, {win::VK_LEFT, bottom[0]}, {win::VK_UP, top[0]},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Selected(), step.selected) << step.key;
    }
}

TEST_F(BarNavigationTest, AMouseDownEndsNavigationAndALeavingElementIsForgotten)
{
    const auto row = tree->AddRow(tree->root, {"A", "B"});
    AltAlone();
    ASSERT_EQ(Selected(), row[0]);
    driver.Click(form->Handle(), win::TestDriver::Button::Left, 200, 200);
    driver.Pump();
    EXPECT_FALSE(navigation->NavigationMode());
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(navigation->KeyTipsShown());

    AltAlone();
    ASSERT_EQ(Selected(), row[0]);
    // The elements are destroyed while one of them is selected, so the controller has to let go of
    // it by itself. With the tree pointer cleared as well there is no root to start from, and the
    // Tab selects nothing.
    tree.reset();
    navigationTree = nullptr;
    EXPECT_EQ(Selected(), nullptr);
    EXPECT_FALSE(navigation->KeyTipsShown());
    Press(win::VK_TAB);
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BarNavigationTest, AnElementThatGoesTakesOnlyItsOwnLabelWithIt)
{
    const auto row = tree->AddRow(tree->root, {"A", "B", "C"});
    AltAlone();
    ASSERT_EQ(tree->windows.Texts(), (std::vector<std::string>{"A", "B", "C"}));

    // Only the middle element goes. Its label window is handed back and its key tip leaves the
    // list, while the other two keep theirs; typing B then beeps like an unknown character and C
    // still works.
    row[1]->DetachOwner();
    EXPECT_TRUE(navigation->KeyTipsShown());
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(navigation->KeyTips().size(), 2u);

    win::ClearSoundLog();
    Press('B');
    EXPECT_EQ(row[1]->executed, 0) << "the label of an element that went runs nothing";
    EXPECT_EQ(win::SoundLog().size(), 1u);
    Press('C');
    EXPECT_EQ(row[2]->executed, 1);
}

TEST_F(BarNavigationTest, AContainerThatGoesGivesBackEveryLabelWindow)
{
    tree->AddRow(tree->root, {"A", "B"});
    AltAlone();
    ASSERT_EQ(tree->windows.shown.size(), 2u);
    // Here the element whose children are labelled goes, not a labelled one. The labels cannot
    // stay without it, so the windows must be returned and not just forgotten.
    tree->root->DetachOwner();
    EXPECT_FALSE(navigation->KeyTipsShown());
    EXPECT_TRUE(tree->windows.shown.empty());
}

TEST_F(BarNavigationTest, KeyTipsNeedARootAndOneWaitAtATime)
{
    EXPECT_THROW(navigation->PrepareKeyTips(nullptr), rtl::Exception);
    // A second, separate root. Asking for it while the wait for the first is still running is an
    // error and does not replace that wait, which the test then ends itself.
    NavigationTree other(manager);
    navigation->PrepareKeyTips(tree->root);
    EXPECT_THROW(navigation->PrepareKeyTips(other.root), rtl::Exception);
    navigation->EndKeyTipsWait(false);
    EXPECT_FALSE(navigation->WaitingForKeyTips());
}

TEST_F(BarNavigationTest, EscapeInAContainerShowsTheLabelsOfTheNearestContainerAboveItOrStops)
{
    // Selectable elements hold key tips of their own; the group between them is no container.
    NavigationElement* file = tree->AddRow(tree->root, {"F", "R"})[0];
    NavigationElement* group = tree->Add(file, "", {0, 20, 80, 40}, false);
    const auto commands = tree->AddRow(group, {"A", "B"}, 20);
    // Gives the command A a labelled child, which makes it a container whose labels can be shown
    // first.
    tree->AddRow(commands[0], {"X"}, 40);

    // The search climbs the parents and passes over what is no container: from the command over
    // the group to F. From F only the root is left, which does not count, so the answer is null.
    const struct {
        const char* what;
        bars::TuxBarAccessibilityHelper* helper;
        bars::TuxBarAccessibilityHelper* container;
    } cases[] = {
        {"a command, past the group", commands[0], file},
        {"the group", group, file},
        {"a top element: the root is no container", file, nullptr},
        {"the root", tree->root, nullptr},
        {"nothing", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarKeyTipContainerParent(c.helper), c.container) << c.what;
    }

    navigation->ShowKeyTips(commands[0], {});
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"X"}));
    bars::uxBarHandleKeyTipsEscape(nullptr);
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"X"})) << "no container: nothing happens";
    // Escape in the command goes up to F, whose labels are those of the commands inside the group:
    // the group is looked through in both directions.
    bars::uxBarHandleKeyTipsEscape(commands[0]);
    EXPECT_EQ(tree->windows.Texts(), (std::vector<std::string>{"A", "B"})) << "one level up";
    bars::uxBarHandleKeyTipsEscape(file);
    EXPECT_FALSE(navigation->KeyTipsShown()) << "no container above the top: navigation stops";
    EXPECT_TRUE(tree->windows.Texts().empty());
}

}  // namespace
}  // namespace barstest

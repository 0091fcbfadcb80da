// How a container style resolves a value: its own when assigned, else its controller chain's style of the
// same state, else the fallback by state; what a setter records; and controllers that would close a cycle.

#include "tests/editors/container/ContainerFixture.h"

#include "editors/container/clContainerStyles.h"

namespace editorstest {
namespace {

using namespace editors;

// Styles owned by no container.
class ContainerStylesTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // The null argument means there is no container to ask for defaults, so what a test reads
        // comes from the styles, their controllers or the fallback.
        styles = std::make_unique<TclContainerStyles>(nullptr, &TclContainerStyle::Create);
    }
    void TearDown() override
    {
        // Released before the base class tears down, the reverse of the order in SetUp.
        styles.reset();
        EditorsTest::TearDown();
    }

    std::unique_ptr<TclContainerStyles> styles;
};

TEST_F(ContainerStylesTest, ADisabledStyleWithNothingAssignedFallsBackByState)
{
    TclContainerStyle* disabled = styles->Disabled();
    EXPECT_EQ(disabled->TextColor(), gui::clBtnShadow);
    EXPECT_EQ(disabled->BorderColor(), gui::clBtnShadow);
    EXPECT_EQ(styles->Normal()->BorderColor(), gui::clWindowFrame);
    EXPECT_EQ(styles->Focused()->BorderColor(), gui::clWindowFrame) << "the parent's";
    // Without a container the default is to take the parent's colour: button face everywhere.
    EXPECT_EQ(disabled->Color(), gui::clBtnFace);
    EXPECT_EQ(styles->Normal()->Color(), gui::clBtnFace);
}

TEST_F(ContainerStylesTest, ADisabledStyleOfAContainerThatKeepsItsOwnColourShowsButtonFace)
{
    // The same disabled fallback with a container behind it: the normal style now answers the
    // window colour, yet the disabled one does not inherit that and stays button face.
    TclContainer container(nullptr);
    TclContainerStyle* disabled = container.Styles()->Disabled();
    EXPECT_EQ(container.Style()->Color(), gui::clWindow);
    EXPECT_EQ(disabled->Color(), gui::clBtnFace);
    EXPECT_EQ(disabled->TextColor(), gui::clBtnShadow);
    EXPECT_EQ(disabled->BorderColor(), gui::clBtnShadow);
}

TEST_F(ContainerStylesTest, AFocusedStyleThickensASingleBorderOnlyWithHotTracking)
{
    struct Case {
        TclContainerBorderStyle normal;
        bool hotTrack;
        TclContainerBorderStyle focused;
    };
    // With hot tracking the focused and hot styles move up from the normal border: none becomes
    // flat, flat becomes 3D, single becomes thick, while thick and ultra flat stay. Without it
    // single remains single. The disabled style repeats the normal border in every row.
    const Case cases[] = {
        {cbsSingle, true, cbsThick}, {cbsSingle, false, cbsSingle}, {cbsNone, true, cbsFlat},
        {cbsFlat, true, cbs3D},      {cbsThick, true, cbsThick},    {cbsUltraFlat, true, cbsUltraFlat},
    };
    for (const Case& c : cases) {
        // One set of styles serves all rows, so both values are set again on each pass and nothing
        // carries over from the row before.
        styles->Normal()->SetBorderStyle(c.normal);
        styles->Normal()->SetHotTrack(c.hotTrack);
        EXPECT_EQ(styles->Focused()->BorderStyle(), c.focused) << int(c.normal) << " " << c.hotTrack;
        EXPECT_EQ(styles->Hot()->BorderStyle(), c.focused) << int(c.normal) << " " << c.hotTrack;
        EXPECT_EQ(styles->Disabled()->BorderStyle(), c.normal) << int(c.normal) << " " << c.hotTrack;
    }
}

TEST_F(ContainerStylesTest, SettingTheResolvedTextColourChangesNothingOnceAssigned)
{
    int changes = 0;
    struct Counter {
        int* count;
        void Changed(classes::TObject*) { ++*count; }
    } counter{&changes};
    TclContainerStyle* normal = styles->Normal();
    normal->OnChanged = rtl::Method<void(classes::TObject*)>::Of<&Counter::Changed>(&counter);
    // Read before anything is assigned, so the first set passes a value equal to the one already
    // showing. It still counts as a change because the assigned bit goes from clear to set; the
    // second set finds both bit and value the same and stays silent, and red then raises the count
    // to 2.
    const gui::TColor resolved = normal->TextColor();
    normal->SetTextColor(resolved);
    EXPECT_TRUE(normal->AssignedValues() & ValueBit(csvTextColor)) << "the bit was clear: it is set";
    EXPECT_EQ(changes, 1);
    normal->SetTextColor(resolved);
    EXPECT_EQ(changes, 1) << "nothing happens the second time";
    normal->SetTextColor(gui::clRed);
    EXPECT_EQ(changes, 2);
    // The counter is a local that dies with this test, while the styles live until TearDown, so
    // the handler must not stay bound to it.
    normal->OnChanged = nullptr;
}

TEST_F(ContainerStylesTest, UnassignedValuesComeFromTheControllerChainOfTheSameState)
{
    TclStyleController first(nullptr);
    TclStyleController second(nullptr);
    // The chain is normal style, first, second. Yellow is held only by the disabled style of
    // second, so it can reach the disabled style under test only if the lookup keeps the state on
    // both steps; first has no colour and is passed through.
    second.Styles()->Disabled()->SetColor(gui::clYellow);
    second.Style()->SetBorderColor(gui::clLime);
    first.Style()->SetStyleController(&second);
    // Set on the normal style alone, yet the disabled style below resolves through it too.
    styles->Normal()->SetStyleController(&first);
    EXPECT_EQ(styles->Normal()->StyleController(), &first);
    EXPECT_EQ(styles->Disabled()->Color(), gui::clYellow);
    EXPECT_EQ(styles->Normal()->BorderColor(), gui::clLime);
    first.Style()->SetBorderColor(gui::clRed);
    EXPECT_EQ(styles->Normal()->BorderColor(), gui::clRed) << "the nearer controller wins";
    styles->Normal()->SetBorderColor(gui::clBlue);
    EXPECT_EQ(styles->Normal()->BorderColor(), gui::clBlue) << "an own value wins";
}

TEST_F(ContainerStylesTest, AControllerThatWouldCloseACycleIsRefusedAndTheOldOneKept)
{
    TclStyleController a(nullptr);
    TclStyleController b(nullptr);
    TclStyleController c(nullptr);
    b.Style()->SetStyleController(&a);
    c.Style()->SetStyleController(&b);
    // By now c leads to b and b leads to a, so giving c to a would make a lookup run round for
    // ever. The setter leaves the old value, here null.
    a.Style()->SetStyleController(&c);
    EXPECT_EQ(a.Style()->StyleController(), nullptr) << "a-c-b-a";
    a.Style()->SetStyleController(&a);
    EXPECT_EQ(a.Style()->StyleController(), nullptr) << "its own";
    // The chain of c already contains b, so this is a cycle as well, though asked for through a
    // state style. The base must still hold a, which shows that a refusal does not clear the
    // controller.
    TclContainerStyle* focusedOfB = b.Styles()->Focused();
    focusedOfB->SetStyleController(&c);
    EXPECT_EQ(b.Style()->StyleController(), &a) << "a state style passes the controller to its base; refused";
}

TEST_F(ContainerStylesTest, AFreedControllerLeavesItsStylesToTheFallback)
{
    auto controller = std::make_unique<TclStyleController>(nullptr);
    controller->Style()->SetColor(gui::clRed);
    styles->Normal()->SetStyleController(controller.get());
    EXPECT_EQ(styles->Normal()->Color(), gui::clRed);
    // One listener for the whole set of styles, not one for each state.
    EXPECT_EQ(controller->ListenerCount(), 1);
    // Freeing the controller has to clear the reference in the styles, or the next colour lookup
    // would follow a dangling pointer.
    controller.reset();
    EXPECT_EQ(styles->Normal()->StyleController(), nullptr);
    EXPECT_EQ(styles->Normal()->Color(), gui::clBtnFace);
}

TEST_F(ContainerStylesTest, FontsTakenFromTheControllerNeverCountAsAssigned)
{
    TclStyleController controller(nullptr);
    controller.Style()->Font()->SetHeight(-20);
    EXPECT_TRUE(controller.Style()->AssignedValues() & ValueBit(csvFont));
    styles->Normal()->SetStyleController(&controller);
    EXPECT_EQ(styles->Normal()->Font()->Height(), -20);
    EXPECT_FALSE(styles->Normal()->AssignedValues() & ValueBit(csvFont));
    // A change made after linking must travel to the dependent font, from -20 to -30, without
    // being taken for an edit of that font, which would set the bit and cut it off from the
    // controller.
    controller.Style()->Font()->SetHeight(-30);
    EXPECT_EQ(styles->Normal()->Font()->Height(), -30);
    EXPECT_FALSE(styles->Normal()->AssignedValues() & ValueBit(csvFont));
    styles->Normal()->Font()->SetHeight(-12);
    EXPECT_TRUE(styles->Normal()->AssignedValues() & ValueBit(csvFont)) << "a change of its own counts";
}

TEST_F(ContainerStylesTest, StateStylesShowOnlyTheValuesTheyHold)
{
    // The answer is by exclusion: the named properties that belong to the base style are hidden,
    // and a name the routine does not know, such as "Other", is shown.
    const std::pair<const char*, bool> cases[] = {
        {"LookAndFeel", false}, {"StyleController", false}, {"Edges", false},   {"Font", false},
        {"HotTrack", false},    {"Shadow", false},          {"TransparentBorder", false},
        {"Color", true},        {"BorderStyle", true},      {"TextColor", true}, {"Other", true},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(styles->Focused()->IsStateStylePropertyShown(name), shown) << name;
    }
    int value = -1;
    // The lower case name finds the value, so the lookup ignores case and hands the result back
    // through its second argument.
    EXPECT_TRUE(styles->Normal()->FindStyleValue("textcolor", value));
    EXPECT_EQ(value, csvTextColor);
}

}  // namespace
}  // namespace editorstest

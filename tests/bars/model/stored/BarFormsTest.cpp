// Finding the forms and controls behind windows and components: the nearest and the top-level form of a
// control, the control of a window, containment by windows or by parents, and the managers up a window's
// parents.

#include "tests/bars/BarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/GraphicControl.h"
#include "platform/win/Activation.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace barstest {
namespace {

// A control without a window of its own.
class Mark : public gui::TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
};

// Holds a nest of controls shared by the tests: the main form holds panel, panel holds the docked
// form inner, inner holds innerPanel, and innerPanel holds the windowless mark. Going up from
// innerPanel, the nearest form and the top-level form therefore differ, which lets the tests tell
// a search that stops early from one that goes to the top.
class FormsTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(300, 200);
        // A form docked inside a panel of the main form: its nearest form is not the top-level one.
        panel = new gui::TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 200, 150);
        inner = new gui::TForm(form);
        // Without a border the docked form's client area starts at its own corner, so the offsets
        // of the nested controls simply add up: 10 + 5 gives the 15 used in the drawing test.
        inner->SetBorderStyle(gui::bsNone);
        inner->SetParent(panel);
        inner->SetBounds(10, 10, 150, 100);
        inner->SetVisible(true);
        innerPanel = new gui::TPanel(inner);
        innerPanel->SetParent(inner);
        innerPanel->SetBounds(5, 5, 50, 40);
        mark = new Mark(inner);
        mark->SetParent(innerPanel);
        // The window has to exist before the tests run, because the routines here climb windows
        // and find no form for a control that has none.
        innerPanel->HandleNeeded();
        driver.Pump();
    }

    gui::TPanel* panel = nullptr;
    gui::TForm* inner = nullptr;
    gui::TPanel* innerPanel = nullptr;
    Mark* mark = nullptr;
};

TEST_F(FormsTest, ParentFormByKind)
{
    // The same start gives two answers: the nearest search stops at the docked form, while the
    // top-level one passes through it and panel to the main form.
    EXPECT_EQ(bars::uxBarParentForm(innerPanel, bars::pfkNearest), inner);
    EXPECT_EQ(bars::uxBarParentForm(innerPanel, bars::pfkTopLevel), form);
    EXPECT_EQ(bars::uxBarParentForm(innerPanel, bars::pfkMDIChildOrTopLevel), form) << "no MDI child on the way";
    EXPECT_EQ(bars::uxBarParentForm(panel, bars::pfkNearest), form);
    EXPECT_EQ(bars::uxBarParentForm(mark, bars::pfkNearest), nullptr) << "a control without a window";
    // Has neither parent nor window, so even the search for the top-level form ends with null.
    gui::TPanel unplaced(nullptr);
    EXPECT_EQ(bars::uxBarParentForm(&unplaced, bars::pfkTopLevel), nullptr) << "no window yet";
}

TEST_F(FormsTest, TheFormOfAComponentIsTheNearestFormOfItsWindowedOwner)
{
    // Only owned by innerPanel, not placed in it: a plain component has no parent, so the search
    // has to begin at its owner. Being a local, it is gone before TearDown, while its owner still
    // exists.
    classes::TComponent plain(innerPanel);
    EXPECT_EQ(bars::uxBarWinControlOwner(&plain), innerPanel);
    // Works in two steps: the owner is innerPanel, and the nearest form of innerPanel is inner,
    // not the main form.
    EXPECT_EQ(bars::uxBarFormOfComponent(&plain), inner);
    classes::TComponent orphan(nullptr);
    EXPECT_EQ(bars::uxBarWinControlOwner(&orphan), nullptr);
    EXPECT_EQ(bars::uxBarFormOfComponent(&orphan), nullptr);
}

TEST_F(FormsTest, TheControlOfAWindowOrOfItsFirstParentThatHasOne)
{
    EXPECT_EQ(bars::uxBarFindGuiControl(innerPanel->Handle()), innerPanel);
    // A bare system window that no control stands behind, so the lookup finds nothing for it and
    // has to go on to its parent.
    win::HWND plain = win::CreateWindowEx(0, "STATIC", "", win::WS_CHILD, 0, 0, 10, 10, innerPanel->Handle(), nullptr,
                                          nullptr, nullptr);
    EXPECT_EQ(bars::uxBarFindGuiControl(plain), innerPanel) << "a window of no control";
    win::DestroyWindow(plain);
    EXPECT_EQ(bars::uxBarFindGuiControl(nullptr), nullptr);
}

// Climbing from a window stops where the child windows end: the control a child window lies in, the focus
// inside a window, and whether a control's window shows.
TEST_F(FormsTest, WindowRoutinesClimbOnlyThroughChildWindows)
{
    win::HWND plain = win::CreateWindowEx(0, "STATIC", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 10, 10,
                                          innerPanel->Handle(), nullptr, nullptr, nullptr);
    // The window's own control is never the answer, unlike with uxBarFindGuiControl: innerPanel's
    // window gives inner here but innerPanel there. A top-level window has nothing above it to
    // climb to and gives null.
    const struct {
        const char* what;
        win::HWND wnd;
        gui::TWinControl* guiParent;
    } parents[] = {
        {"a window of no control", plain, innerPanel},
        {"a control's window", innerPanel->Handle(), inner},
        {"a docked form's window", inner->Handle(), panel},
        {"a top-level window", form->Handle(), nullptr},
        {"no window", nullptr, nullptr},
    };
    for (const auto& c : parents) {
        EXPECT_EQ(bars::uxBarChildWindowGuiParent(c.wnd), c.guiParent) << c.what;
    }

    win::SetFocus(plain);
    // The table below rests on the focus being in the innermost window; if it could not be set
    // there, the rows would say nothing.
    ASSERT_EQ(win::GetFocus(), plain);
    // Gets a window but is never shown, so it serves both as a top-level window without the focus
    // and as a form whose window is hidden.
    gui::TForm other(nullptr);
    other.HandleNeeded();
    // A window counts as having the focus when the focused window is itself or lies in it at any
    // depth, so one focused child makes all four windows of its chain true.
    const struct {
        const char* what;
        win::HWND wnd;
        bool hasFocus;
    } focus[] = {
        {"the focused window", plain, true},
        {"its parent", innerPanel->Handle(), true},
        {"the docked form it lies in", inner->Handle(), true},
        {"the top-level window", form->Handle(), true},
        {"another top-level window", other.Handle(), false},
        {"no window", nullptr, false},
    };
    for (const auto& c : focus) {
        EXPECT_EQ(bars::uxBarWindowHasFocus(c.wnd), c.hasFocus) << c.what;
    }

    gui::TPanel unplaced(nullptr);
    // Three different reasons lead to false: no window at all, a window that is hidden, and no
    // control.
    const struct {
        const char* what;
        gui::TWinControl* control;
        bool showing;
    } showing[] = {
        {"a shown control", innerPanel, true},
        {"a control without a window", &unplaced, false},
        {"a form whose window is hidden", &other, false},
        {"nothing", nullptr, false},
    };
    for (const auto& c : showing) {
        EXPECT_EQ(bars::uxBarIsWindowShowing(c.control), c.showing) << c.what;
    }
    // No control owns this window, so the test destroys it itself.
    win::DestroyWindow(plain);
}

// A component's manager is the first one up its windows, the docked form's before the main form's; a
// manager's owner window holds the windows that lie in it as child windows, not those of another window.
TEST_F(FormsTest, ManagersAreFoundUpTheWindowsOfAComponentAndOwnTheirChildWindows)
{
    auto* outer = new bars::TuxBarManager(form);
    classes::TComponent onInnerPanel(innerPanel);
    classes::TComponent onPanel(panel);
    classes::TComponent orphan(nullptr);
    // Has to run before the docked form gets its manager. The search goes past inner and finds the
    // main form's; once docked exists, the same component gives docked in the first row below.
    EXPECT_EQ(bars::uxBarManagerForComponent(&onInnerPanel), outer) << "past the docked form without one";
    auto* docked = new bars::TuxBarManager(inner);
    gui::TForm other(nullptr);
    other.HandleNeeded();
    // Where the component lies decides: onPanel belongs to panel, above the docked form, so the
    // search never meets docked and gives outer. A manager passed in is returned as it is.
    const struct {
        const char* what;
        classes::TComponent* component;
        bars::TuxBarManager* manager;
    } found[] = {
        {"inside the docked form", &onInnerPanel, docked},
        {"beside the docked form", &onPanel, outer},
        {"a manager itself", outer, outer},
        {"without a windowed owner", &orphan, nullptr},
        {"on a window without managers", &other, nullptr},
    };
    for (const auto& c : found) {
        EXPECT_EQ(bars::uxBarManagerForComponent(c.component), c.manager) << c.what;
    }
    // Ownership here is plain containment and does not ask which manager is nearest: innerPanel's
    // window belongs to outer and to docked alike. It goes downwards only, so panel, which holds
    // the docked form, is not docked's.
    const struct {
        const char* what;
        bars::TuxBarManager* manager;
        win::HWND wnd;
        bool owns;
    } owners[] = {
        {"its owner's window", outer, form->Handle(), true},
        {"a child window two levels down", outer, innerPanel->Handle(), true},
        {"a child window of the docked form", docked, innerPanel->Handle(), true},
        {"the docked form's parent", docked, panel->Handle(), false},
        {"another top-level window", outer, other.Handle(), false},
        {"no window", outer, nullptr, false},
        {"no manager", nullptr, form->Handle(), false},
    };
    for (const auto& c : owners) {
        EXPECT_EQ(bars::uxBarIsManagerOwnerWindow(c.manager, c.wnd), c.owns) << c.what;
    }
}

TEST_F(FormsTest, ContainmentByWindowsOrByParents)
{
    struct Case {
        const char* what;
        gui::TControl* outer;
        gui::TControl* inner;
        bool contains;
    };
    // A control with a window contains itself, as panel does. For a windowless inner control the
    // test begins at its parent: mark leads to innerPanel, so innerPanel and inner contain it.
    // Mark itself has no window that could hold anything, so it does not contain itself.
    const Case cases[] = {
        {"grandchild window", form, innerPanel, true},
        {"docked form", panel, inner, true},
        {"the other way", innerPanel, form, false},
        {"itself", panel, panel, true},
        {"windowless inner through its parent", inner, mark, true},
        {"windowless inner in its own parent", innerPanel, mark, true},
        {"windowless inner is not its own container", mark, mark, false},
        {"nothing", form, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bars::uxBarControlContains(c.outer, c.inner), c.contains) << c.what;
    }
}

TEST_F(FormsTest, TheParentsBackgroundIsDrawnThroughAnOriginMovedByTheControlsPlace)
{
    // innerPanel's client origin lies at (15, 15) of the main form's client area.
    testsupport::Surface surface(20, 20, controlstest::kGround);
    // Starts from an origin other than zero, with different x and y, so that a routine which set
    // the origin instead of moving it, or restored it to zero, would be noticed.
    win::SetWindowOrgEx(surface.DC(), 1, 2, nullptr);
    win::POINT previous{};
    win::RECT rect{0, 0, 10, 10};
    // Origin and rectangle move by the same (15, 15), so the rectangle still covers the same
    // pixels while its numbers are now those of the main form. Its left edge was drawn at 0 - 1 =
    // -1 and is now at 15 - 16 = -1; its top was at 0 - 2 = -2 and is now at 15 - 17 = -2.
    bars::uxBarOffsetWindowOrgForParent(form, innerPanel, surface.DC(), previous, rect);
    EXPECT_EQ(previous.x, 1);
    EXPECT_EQ(previous.y, 2);
    win::POINT origin{};
    win::GetWindowOrgEx(surface.DC(), &origin);
    EXPECT_EQ(origin.x, 16);
    EXPECT_EQ(origin.y, 17);
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.top, 15);
    EXPECT_EQ(rect.right, 25);
    EXPECT_EQ(rect.bottom, 25);
    // Needs the origin saved by the offset call, so the two calls belong together around the
    // drawing.
    bars::uxBarRestoreWindowOrg(surface.DC(), previous);
    win::GetWindowOrgEx(surface.DC(), &origin);
    EXPECT_EQ(origin.x, 1);
    EXPECT_EQ(origin.y, 2);

    gui::TPanel unplaced(nullptr);
    // The first call moved the rectangle, so it is set back to show that this one leaves it alone.
    rect = {0, 0, 10, 10};
    bars::uxBarOffsetWindowOrgForParent(form, &unplaced, surface.DC(), previous, rect);
    win::GetWindowOrgEx(surface.DC(), &origin);
    EXPECT_EQ(origin.x, 1) << "a control without a window moves nothing";
    EXPECT_EQ(rect.left, 0);
}

// A form that notes the cancel-mode requests it gets.
class CancelledForm : public gui::TForm {
public:
    using TForm::TForm;
    int cancelled = 0;

protected:
    void WndProc(win::TMessage& message) override
    {
        // The comparison adds one for a cancel-mode message and zero for any other. The message
        // then goes on to TForm, so counting does not change how the form handles it.
        cancelled += message.Msg == win::WM_CANCELMODE;
        TForm::WndProc(message);
    }
};

TEST_F(FormsTest, AFormIsActiveWhenItsWindowOrItsTopLevelWindowIs)
{
    // Makes the main form's window active explicitly, so the first checks do not depend on what
    // was active before.
    win::SetActiveWindow(form->Handle());
    EXPECT_TRUE(bars::uxBarIsFormActive(form));
    EXPECT_TRUE(bars::uxBarIsFormActive(inner)) << "docked in the active window";
    EXPECT_EQ(bars::uxBarActiveForm(), form);

    CancelledForm other(nullptr);
    other.SetBounds(400, 100, 100, 100);
    other.Show();
    driver.Pump();
    // Showing the second form should have moved the activation to it; the checks that follow have
    // no meaning if it did not.
    ASSERT_EQ(win::GetActiveWindow(), other.Handle());
    EXPECT_FALSE(bars::uxBarIsFormActive(form));
    // The docked form follows its top-level window: it lost its active state with the main form,
    // though nothing was done to inner itself.
    EXPECT_FALSE(bars::uxBarIsFormActive(inner));
    EXPECT_TRUE(bars::uxBarIsFormActive(&other));
    EXPECT_EQ(bars::uxBarActiveForm(), &other);
    bars::uxBarCancelModeOfActiveForm();
    EXPECT_EQ(other.cancelled, 1);

    // The window is only disabled, not deactivated, so this separates the active form from the
    // active window: the routine gives null instead of a form that can take no input.
    win::EnableWindow(other.Handle(), win::FALSE);
    EXPECT_EQ(bars::uxBarActiveForm(), nullptr) << "a disabled active window has no active form";
    win::EnableWindow(other.Handle(), win::TRUE);
    gui::TForm unshown(nullptr);
    EXPECT_FALSE(bars::uxBarIsFormActive(&unshown)) << "no window";
}

TEST_F(FormsTest, MDIFormsByStyleAndNeverWhileDesigned)
{
    struct Case {
        gui::TFormStyle style;
        bool designing;
        bool child;
        bool frame;
    };
    // The last two rows repeat the MDI styles with designing set, and both answers turn false: a
    // form being designed keeps its style but is not treated as an MDI form. No row is both child
    // and frame.
    const Case cases[] = {
        {gui::fsNormal, false, false, false},
        {gui::fsMDIChild, false, true, false},
        {gui::fsMDIForm, false, false, true},
        {gui::fsMDIChild, true, false, false},
        {gui::fsMDIForm, true, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form that is never shown, so style and designing flag are all
        // that differs between rows.
        gui::TForm styled(nullptr);
        styled.SetFormStyle(c.style);
        styled.SetDesigning(c.designing);
        EXPECT_EQ(bars::uxBarIsMDIChildForm(&styled), c.child) << c.style << " designing " << c.designing;
        EXPECT_EQ(bars::uxBarIsMDIFrameForm(&styled), c.frame) << c.style << " designing " << c.designing;
    }
    EXPECT_FALSE(bars::uxBarIsMDIChildForm(panel)) << "not a form";
    EXPECT_FALSE(bars::uxBarIsMDIChildForm(nullptr));
}

TEST(BarEnumNamesTest, NamesOfAnEnumerationOrOfTheElementsOfASet)
{
    const classes::TTypeInfo align = classes::EnumType("TuxTestAlign", {"taLeft", "taCenter", "taRight"});
    // A set over the enumeration has no names of its own; they are taken from its element type, so
    // both types must give the same list in the same order.
    const classes::TTypeInfo aligns = classes::SetType("TuxTestAligns", align);
    const std::vector<std::string> expected{"taLeft", "taCenter", "taRight"};
    EXPECT_EQ(bars::uxBarEnumNames(align), expected);
    EXPECT_EQ(bars::uxBarEnumNames(aligns), expected);
    EXPECT_TRUE(bars::uxBarEnumNames(classes::IntegerType("TuxTestCount", classes::TOrdType::SLong, 0, 9)).empty());
    // A range of 0 to 7 can serve as the element type of a set, but its elements are numbers.
    // Going from the set to its element type is therefore not enough: that type must also be an
    // enumeration, or the list stays empty.
    const classes::TTypeInfo small = classes::IntegerType("TuxTestSmall", classes::TOrdType::UByte, 0, 7);
    const classes::TTypeInfo numbers = classes::SetType("TuxTestNumbers", small);
    EXPECT_TRUE(bars::uxBarEnumNames(numbers).empty()) << "a set of numbers has no names";
}

}  // namespace
}  // namespace barstest

// The Buttons and FlatButtons styles: pushed-in and raised buttons, multi-selection drawn sunken, the
// page frame standing off the rows, and the etched separators between flat buttons of a row.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/pagecontrol/clPCTabsPainter.h"

#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Builds controls on a ground colour of its own, so a pixel can be told to belong to the ground
// and not to a button or the frame.
class ButtonStylesTest : public SlantedTest {
protected:
    TclCustomTabControl* MakeStyled(int style, const std::vector<std::string>& captions)
    {
        TclCustomTabControl* made = Make(400, 200, captions);
        made->SetStyle(style);
        made->SetColor(background);
        // Style and colour take effect on layout and painting through messages, so they are
        // handled before a test asks for rectangles.
        driver.Pump();
        return made;
    }
    static int Middle(int a, int b) { return (a + b) / 2; }

    const gui::TColor background = gui::TColor(win::RGB(0, 128, 64));
};

// Tabs 0 and 2 are selected by code and tab 3 by the click, so 0, 2 and 3 are sunken while 1 and 4
// stay raised. A sunken button has the raised one's edges swapped: dark on the left, light on the
// right.
TEST_F(ButtonStylesTest, SelectedButtonsAreSunkenAndCtrlClickTogglesThem)
{
    TclCustomTabControl* control = MakeStyled(2, {"A", "B", "C", "D", "E"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "Buttons");
    TclTabs* tabs = control->Tabs();
    tabs->Tab(0)->SetSelected(true);
    tabs->Tab(2)->SetSelected(true);
    ASSERT_TRUE(control->IsMultiSelectActive());
    const win::RECT fourth = control->VisibleTabs().Tab(3)->FullRect();
    driver.KeyDown(win::VK_CONTROL);
    driver.Click(control->Handle(), win::TestDriver::Button::Left, Middle(fourth.left, fourth.right),
                 Middle(fourth.top, fourth.bottom));
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    ASSERT_TRUE(tabs->Tab(3)->Selected());
    // A click with Ctrl changes the selection but not the current tab.
    EXPECT_EQ(control->TabIndex(), 0);
    Paint(control);
    for (int i : {0, 1, 2, 3, 4}) {
        const win::RECT f = control->VisibleTabs().Tab(i)->FullRect();
        const int y = Middle(f.top, f.bottom);
        const bool sunken = i != 1 && i != 4;
        EXPECT_EQ(At(f.left, y), Rgb(sunken ? gui::cl3DDkShadow : gui::clBtnHighlight)) << i;
        EXPECT_EQ(At(f.left + 1, y), Rgb(sunken ? gui::clBtnShadow : gui::cl3DLight)) << i;
        EXPECT_EQ(At(f.right - 1, y), Rgb(sunken ? gui::clBtnHighlight : gui::cl3DDkShadow)) << i;
        EXPECT_EQ(At(f.right - 2, y), Rgb(sunken ? gui::cl3DLight : gui::clBtnShadow)) << i;
        // Just inside the edges only the current tab has the bright face; the other sunken buttons
        // keep the normal one.
        EXPECT_EQ(At(f.left + 3, f.top + 3), Rgb(i == 0 ? gui::clBtnHighlight : gui::clBtnFace)) << i;
    }
}

TEST_F(ButtonStylesTest, ThePageFrameStandsTwoPixelsOffTheRows)
{
    for (int style : {2, 3}) {
        TclCustomTabControl* control = MakeStyled(style, {"A", "B"});
        control->SetShowFrame(true);
        driver.Pump();
        Paint(control);
        // The bottom is exclusive, so rowsEnd is the first line below the rows. Lines rowsEnd and
        // rowsEnd + 1 form the gap, and the frame's two edge lines follow at + 2 and + 3.
        const int rowsEnd = control->StartRowRect().bottom;
        EXPECT_EQ(At(300, rowsEnd + 1), background) << style;
        EXPECT_EQ(At(300, rowsEnd + 2), Rgb(gui::clBtnHighlight)) << style;
        EXPECT_EQ(At(300, rowsEnd + 3), Rgb(gui::cl3DLight)) << style;
        delete control;
    }
}

// The gap between two buttons is 10 wide: 4 of ground, a dark and a light line at right + 4 and
// right + 5, then 4 of ground again.
TEST_F(ButtonStylesTest, FlatButtonsAreEtchedApartButNotAfterTheLastOfARow)
{
    TclCustomTabControl* control = MakeStyled(3, {"A", "B", "C"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "FlatButtons");
    Paint(control);
    for (int i = 0; i < 3; ++i) {
        const win::RECT r = control->VisibleTabs().Tab(i)->NormalRect();
        const int x = r.right + 4;
        if (i < 2) {
            EXPECT_EQ(control->VisibleTabs().Tab(i + 1)->NormalRect().left, r.right + 10);
            // The lines stop short of the button's height: they run from top + 1 to bottom - 3,
            // and the pixels just beyond both ends are ground.
            for (int y = r.top + 1; y <= r.bottom - 3; ++y) {
                EXPECT_EQ(At(x, y), Rgb(gui::clBtnShadow)) << i << " y " << y;
                EXPECT_EQ(At(x + 1, y), Rgb(gui::clBtnHighlight)) << i << " y " << y;
            }
            EXPECT_EQ(At(x, r.top), background) << i;
            EXPECT_EQ(At(x, r.bottom - 2), background) << i;
            EXPECT_EQ(At(x - 1, Middle(r.top, r.bottom)), background) << i;
            EXPECT_EQ(At(x + 2, Middle(r.top, r.bottom)), background) << i;
        } else {
            EXPECT_EQ(At(x, Middle(r.top, r.bottom)), background);
            EXPECT_EQ(At(x + 1, Middle(r.top, r.bottom)), background);
        }
    }
}


// Keyboard focus on the current button: Buttons keep it pushed in, flat buttons raise it instead.
TEST_F(ButtonStylesTest, AFocusedCurrentFlatButtonIsRaisedWhereAButtonStaysSunken)
{
    struct Case {
        int style;
        gui::TColor leftEdge;
    };
    // A dark left edge means sunken and a light one raised, as in the selection test.
    for (const Case c : {Case{2, gui::cl3DDkShadow}, Case{3, gui::clBtnHighlight}}) {
        TclCustomTabControl* control = MakeStyled(c.style, {"A", "B", "C"});
        control->SetFocus();
        driver.Pump();
        // Going right and back left leaves the first tab both current and focused, which the
        // assertion below confirms before anything is painted.
        Press(win::VK_RIGHT);
        Press(win::VK_LEFT);
        TclTab* current = control->VisibleTabs().Tab(0);
        ASSERT_TRUE(current->IsCurrent() && current->IsFocused()) << c.style;
        Paint(control);
        const win::RECT f = current->FullRect();
        EXPECT_EQ(At(f.left, Middle(f.top, f.bottom)), Rgb(c.leftEdge)) << c.style;
        // The control is removed before the next style is tried, so two never share the fixture.
        delete control;
    }
}

}  // namespace
}  // namespace pctest

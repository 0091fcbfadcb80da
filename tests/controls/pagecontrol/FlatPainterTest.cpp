// The Flat style: the one-pixel outline of a tab drawn from its polylines, the one-pixel two-tone page
// frame shown whatever ShowFrame says, and the smaller navigator buttons with two-tone edges.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/pagecontrol/clPCFlatPainter.h"

#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Builds style 7 controls on a background of their own, so that a pixel the painter leaves alone
// can be told apart from one it draws. The tests paint a control and then probe single pixels at
// positions worked out from its tab and button rectangles.
class FlatStyleTest : public SlantedTest {
protected:
    TclCustomTabControl* MakeFlat(int width, int height, const std::vector<std::string>& captions)
    {
        TclCustomTabControl* made = Make(width, height, captions);
        made->SetStyle(7);
        made->SetColor(background);
        driver.Pump();
        return made;
    }

    // Differs from white, so a cut corner or the inside of the frame cannot pass for a white inner
    // line.
    const gui::TColor background = gui::TColor(win::RGB(0, 128, 64));
};

TEST_F(FlatStyleTest, ATopTabIsDrawnFromItsPolylinesWithAWhiteInnerLineOnAWhiteBody)
{
    TclCustomTabControl* control = MakeFlat(400, 200, {"First", "Second", "Third"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "Flat");
    control->Tabs()->Tab(0)->SetColor(gui::clWhite);
    // Making the third tab current leaves the first, whose outline is probed, an ordinary tab with
    // another one between it and the current one.
    control->SetTabIndex(2);
    driver.Pump();
    Paint(control);
    const win::RECT f = control->VisibleTabs().Tab(0)->FullRect();
    const int l = f.left;
    const int t = f.top;
    const int r = f.right;
    const int b = f.bottom;
    struct Polyline {
        gui::TColor color;
        std::vector<win::POINT> points;
    };
    // Rectangles exclude their right and bottom edges, so the last column is r - 1 and the last
    // row b - 1. For a tab of 0, 0, 40, 20 the highlight climbs from (0, 19) to (0, 2), cuts over
    // to (2, 0), runs to (37, 0) and ends at (38, 1); the shadow goes down from (39, 2) to (39,
    // 19). The white line lies one pixel inside, from (1, 19) round to (38, 19). No pixel belongs
    // to two polylines, so the order of the checks does not matter.
    const std::vector<Polyline> outline = {
        {gui::clBtnHighlight, {{l, b - 1}, {l, t + 2}, {l + 2, t}, {r - 3, t}, {r - 2, t + 1}}},
        {gui::clBtnShadow, {{r - 1, t + 2}, {r - 1, b - 1}}},
        {gui::clWhite, {{l + 1, b - 1}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 3, t + 1}, {r - 2, t + 2}, {r - 2, b - 1}}},
    };
    for (const Polyline& line : outline) {
        for (const win::POINT p : LinePixels(line.points)) {
            EXPECT_EQ(At(p.x, p.y), Rgb(line.color)) << p.x << "," << p.y;
        }
    }
    // The cut corners show the control's background: the row lies at the control's edge.
    for (const win::POINT p : {win::POINT{l, t}, win::POINT{l + 1, t}, win::POINT{l, t + 1}, win::POINT{r - 1, t},
                               win::POINT{r - 2, t}, win::POINT{r - 1, t + 1}}) {
        EXPECT_EQ(At(p.x, p.y), background) << p.x << "," << p.y;
    }
}

TEST_F(FlatStyleTest, TheFrameIsOneTwoTonePixelWithoutShowFrame)
{
    TclCustomTabControl* control = MakeFlat(300, 200, {"A", "B"});
    // Guards the point of the test: the edges below have to appear although the property is off.
    ASSERT_FALSE(control->ShowFrame());
    Paint(control);
    // Row 150 and column 150 are away from the corners. Each edge is probed in pairs: the
    // outermost pixel has the edge colour and the next one inwards is background again, which
    // holds the frame to one pixel. The control is 300 by 200, so its last column is 299 and its
    // last row 199.
    EXPECT_EQ(At(0, 150), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(At(1, 150), background);
    EXPECT_EQ(At(299, 150), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(298, 150), background);
    EXPECT_EQ(At(150, 199), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(150, 198), background);
}

TEST_F(FlatStyleTest, NavigatorButtonsAreTwoPixelsSmallerWithTwoToneEdges)
{
    struct Case {
        TclTabPosition position;
        // Expected length of the go-to button along the tab row; the two arrows are 18 in both
        // directions.
        int goWidth;
    };
    for (const Case c : {Case{tpTop, 10}, Case{tpLeft, 11}}) {
        TclCustomTabControl* control =
            MakeFlat(200, 200, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
        control->SetTabPosition(c.position);
        // The new bits are added to the options the control already has, so its defaults stay in
        // force.
        control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog)
                                         | clPCOptionBit(pcoAlwaysShowGoDialogButton)));
        driver.Pump();
        Paint(control);
        // A cast to a reference throws when the painter is of another class, so a wrong painter
        // fails here and not in the bounds below.
        auto& painter = dynamic_cast<TclPCStandardPainter&>(*control->Painter());
        const bool vertical = c.position == tpLeft;
        for (TclPCNavigatorButton button : {nbTopLeft, nbBottomRight, nbGoDialog}) {
            const win::RECT bounds = painter.NavigatorButtonBounds(button);
            // With tabs on the left the row runs downwards, so the length along it is the button's
            // height and the size across it the width.
            const int along = vertical ? bounds.bottom - bounds.top : bounds.right - bounds.left;
            const int across = vertical ? bounds.right - bounds.left : bounds.bottom - bounds.top;
            EXPECT_EQ(along, button == nbGoDialog ? c.goWidth : 18) << int(c.position) << " " << int(button);
            EXPECT_EQ(across, 18) << int(c.position) << " " << int(button);
        }
        const win::RECT arrow = painter.NavigatorButtonBounds(nbBottomRight);
        // Probing five pixels in from a corner keeps clear of the corner itself, where the two
        // tones meet.
        EXPECT_EQ(At(arrow.left, arrow.top + 5), Rgb(gui::clBtnHighlight)) << int(c.position);
        EXPECT_EQ(At(arrow.left + 5, arrow.top), Rgb(gui::clBtnHighlight)) << int(c.position);
        EXPECT_EQ(At(arrow.right - 1, arrow.top + 5), Rgb(gui::clBtnShadow)) << int(c.position);
        EXPECT_EQ(At(arrow.left + 5, arrow.bottom - 1), Rgb(gui::clBtnShadow)) << int(c.position);
        delete control;
    }
}


TEST_F(FlatStyleTest, APressedNavigatorButtonSwapsItsEdgesAndADisabledOneKeepsThem)
{
    TclCustomTabControl* control = MakeFlat(200, 200, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
    auto& painter = dynamic_cast<TclPCStandardPainter&>(*control->Painter());
    const win::RECT left = painter.NavigatorButtonBounds(nbTopLeft);
    const win::RECT right = painter.NavigatorButtonBounds(nbBottomRight);
    // Takes the colour of the left and top edges first, then that of the right and bottom ones, so
    // a pressed button is checked by exchanging the arguments.
    auto expectEdges = [&](const win::RECT& b, gui::TColor topLeft, gui::TColor bottomRight) {
        EXPECT_EQ(At(b.left, b.top + 5), Rgb(topLeft)) << b.left;
        EXPECT_EQ(At(b.left + 5, b.top), Rgb(topLeft)) << b.left;
        EXPECT_EQ(At(b.right - 1, b.top + 5), Rgb(bottomRight)) << b.left;
        EXPECT_EQ(At(b.left + 5, b.bottom - 1), Rgb(bottomRight)) << b.left;
    };
    // Nothing has been scrolled yet, so the back arrow has nowhere to go and is disabled.
    ASSERT_EQ(control->NavigatorButtonState(nbTopLeft), nbsDisabled);
    Paint(control);
    expectEdges(left, gui::clBtnHighlight, gui::clBtnShadow);

    const int x = (right.left + right.right) / 2;
    const int y = (right.top + right.bottom) / 2;
    // The button is held down while painting, as the pressed state has to last until the pixels
    // are read; the release comes after the checks.
    driver.MouseDown(control->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    ASSERT_EQ(control->NavigatorButtonState(nbBottomRight), nbsPressed);
    Paint(control);
    expectEdges(right, gui::clBtnShadow, gui::clBtnHighlight);
    driver.MouseUp(control->Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
}

}  // namespace
}  // namespace pctest

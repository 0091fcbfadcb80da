// The Slanted style's metrics and what the layout makes of them: the program's tab heights, tabs sized
// by their captions, the other slant settings, scrolling with its navigator buttons, and the hit test of
// overlapping tabs.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/graphics/clImageLists.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/lookandfeel/clLookAndFeels.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Style 0 names no painter of its own: PainterClass() is picked from the look and feel while
// Style() keeps answering 0, so the loop over the kinds checks both after each change.
TEST_F(SlantedTest, StyleZeroFollowsTheLookAndFeelAmongTheRegisteredStyles)
{
    const int count = PaintersFactory()->PainterClassCount();
    const std::vector<int> order = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    // More painters than these ten may be registered, so only the first ten positions are fixed.
    // The size is asserted before the loop because the loop asks the factory for a class by
    // position.
    ASSERT_GE(count, int(order.size()));
    for (int i = 0; i < int(order.size()); ++i) {
        EXPECT_EQ(PaintersFactory()->PainterClass(i)->GetStyleID(), order[std::size_t(i)]) << i;
    }
    TclCustomTabControl* control = Make(300, 200, {"A"});
    struct Case {
        controls::TclLookAndFeelKind kind;
        bool native;
        int style;
    };
    // Without visual styles the native style changes nothing.
    for (const Case& c : {Case{controls::lfStandard, false, 1}, Case{controls::lfStandard, true, 1},
                          Case{controls::lfFlat, false, 7}, Case{controls::lfFlat, true, 7},
                          Case{controls::lfUltraFlat, false, 6}, Case{controls::lfOffice11, false, 8}}) {
        control->LookAndFeel()->SetKind(c.kind);
        control->LookAndFeel()->SetNativeStyle(c.native);
        EXPECT_EQ(control->PainterClass()->GetStyleID(), c.style) << c.kind << " " << c.native;
        EXPECT_EQ(control->Style(), 0);
    }
    // Asked directly with the native flag on, the factory answers 11, although the control above
    // resolved to style 1 under lfStandard with the same flag. The factory's answer alone is
    // therefore not what a control ends up painting with.
    controls::TclLookAndFeel lookAndFeel(nullptr);
    lookAndFeel.SetNativeStyle(true);
    EXPECT_EQ(PaintersFactory()->GetDefaultStyleID(&lookAndFeel), 11) << "the last registered default";
    lookAndFeel.SetNativeStyle(false);
    EXPECT_EQ(PaintersFactory()->GetDefaultStyleID(&lookAndFeel), 1);
    // The id 4 falls in the gap of the ids listed above and 12 just after the last of them; the
    // other two are far outside the range. None may stick as the control's style.
    for (int unknown : {4, 12, -1, 99}) {
        control->SetStyle(unknown);
        EXPECT_EQ(control->Style(), 0) << unknown;
    }
    // The class is already in the list, so a second registration must leave the count taken at the
    // start of the test unchanged.
    pagecontrol::clPCRegisterPainter(pagecontrol::clPCTabsPainterClass());
    EXPECT_EQ(PaintersFactory()->PainterClassCount(), count) << "registered twice, listed once";
    control->SetStyle(10);
    EXPECT_EQ(control->PainterClass()->GetStyleName(), "OneNote");
    EXPECT_TRUE(clPCSlantedPainterClass()->IsTabRotationSupported());
    EXPECT_FALSE(clPCOneNotePainterClass()->IsTabRotationSupported());
}

// The expected values hang together. The cut is the tab height less 1, the spacing is minus half
// the cut rounded down, and the decoration is the cut plus 6: height 30 gives 29, -14 and 35. With
// tabs 100 wide each left edge is the previous one plus 100 plus the spacing, so 1, 87, 173.
struct ProgramTabsCase {
    int tabHeight;
    int slantCut;
    int spacing;
    int decoration;
    std::vector<int> lefts;
};

class ProgramTabsTest : public SlantedTest, public ::testing::WithParamInterface<ProgramTabsCase> {};

// The tab width is fixed at 100, so the left edges depend on the spacing alone and not on the
// font. The negative spacing is what makes neighbours overlap.
TEST_P(ProgramTabsTest, TabsOverlapByHalfTheSlantAndThePageStartsBelowTheBaseLine)
{
    const ProgramTabsCase& c = GetParam();
    TclCustomTabControl* control = MakeTabs(400, 300, {"A", "B", "C"}, c.tabHeight);
    TclPCSlantedPainter& painter = SlantedOf(control);
    EXPECT_EQ(painter.SlantCut(), c.slantCut);
    TclPCDistance spacing;
    painter.GetTabsSpacing(spacing);
    EXPECT_EQ(spacing.dw, c.spacing);
    EXPECT_EQ(spacing.dh, -3);
    EXPECT_EQ(painter.GetTabDecorationWidth(0), c.decoration);
    TclPCDistance margins;
    painter.GetTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, c.slantCut);
    EXPECT_EQ(margins.dh, 3);
    for (int i = 0; i < 3; ++i) {
        const int left = c.lefts[std::size_t(i)];
        EXPECT_EQ(TabRect(control, i), (win::RECT{left, 0, left + 100, c.tabHeight})) << i;
    }
    // One pixel row under the tabs is kept for the base line: tabs 35 high end at 35 and the page
    // starts at 36.
    EXPECT_EQ(painter.GetPageClientRect(), (win::RECT{0, c.tabHeight + 1, 400, 300}));
    // A new size moves only the right and bottom edges of the page. Its top still follows from the
    // tab height.
    control->SetBounds(0, 0, 500, 250);
    driver.Pump();
    EXPECT_EQ(painter.GetPageClientRect(), (win::RECT{0, c.tabHeight + 1, 500, 250}));
}

INSTANTIATE_TEST_SUITE_P(Heights, ProgramTabsTest,
                         ::testing::Values(ProgramTabsCase{35, 34, -17, 40, {1, 84, 167}},
                                           ProgramTabsCase{30, 29, -14, 35, {1, 87, 173}}));

// Tab width 0 sizes each tab by its caption. A caption 60 pixels wide at height 35 makes a tab of
// 40 + 60 = 100, and the next tab starts at 1 + 100 - 17 = 84. Text widths are measured at run
// time because they depend on the installed font.
TEST_F(SlantedTest, EachTabIsItsCaptionWideBesideTheDecoration)
{
    const std::vector<std::string> captions{"Horse Power", "Torque", "AC Motor", "Ohms Law", "Power AC"};
    for (const auto& [tabHeight, decoration, spacing] : {std::tuple{35, 40, -17}, std::tuple{30, 35, -14}}) {
        TclCustomTabControl* control = MakeTabs(1000, 300, captions, tabHeight, 0);
        int left = 1;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const int width = decoration + TextWidth(control->Font(), captions[i]);
            EXPECT_EQ(TabRect(control, int(i)), (win::RECT{left, 0, left + width, tabHeight})) << captions[i];
            left += width + spacing;
        }
        // The control goes before the next height is tried, so the two passes never have both
        // controls alive.
        delete control;
    }
}

// The tab height of 10 acts as a minimum that the caption's needs override. The text is measured
// after the font has changed, since both expectations build on the new height: a "Zg" 36 pixels
// high would give tabs of 42 and a cut of 41.
TEST_F(SlantedTest, CaptionsTallerThanTheTabHeightMakeTheTabsTaller)
{
    TclCustomTabControl* control = MakeTabs(400, 300, {"A"}, 10);
    control->Font()->SetHeight(-30);
    driver.Pump();
    const int zg = controls::clMeasureTextInFont(control->Font(), "Zg").cy;
    // The caption's room: 1 + 4 pixels above it, 1 below.
    EXPECT_EQ(TabRect(control, 0).bottom, zg + 6);
    EXPECT_EQ(SlantedOf(control).SlantCut(), zg + 5);
}

TEST_F(SlantedTest, AnImageWidensItsTabAndMayMakeTheTabsTaller)
{
    controls::TclImageList images(16, 16);
    gui::TBitmap picture;
    picture.SetSize(16, 16);
    images.AddImageMasked(&picture, gui::clFuchsia);
    TclCustomTabControl* control = MakeTabs(1000, 300, {"Horse Power", "Torque"}, 10, 0);
    control->SetImages(&images);
    control->SetImageBorder(2);
    // Only the first tab has an image. The second gets no extra width for one, but it shares the
    // row's height, so the image still decides its cut and decoration.
    control->Tabs()->Tab(0)->SetImageIndex(0);
    control->Tabs()->Tab(1)->SetImageIndex(-1);
    driver.Pump();
    // With a "Zg" 13 pixels high the caption needs 19 and the bordered image 25, so the image
    // wins: the cut is 24, the first tab is 24 + 6 + 20 + 3 = 53 pixels plus its caption, and the
    // second starts 12 pixels before the first one ends.
    const int zg = controls::clMeasureTextInFont(control->Font(), "Zg").cy;
    // The caption with 1 + 4 above and 1 below, or the bordered image with 1 + 3 above and 1 below.
    const int height = std::max(zg + 6, 16 + 4 + 5);
    const int cut = height - 1;
    TclPCSlantedPainter& painter = SlantedOf(control);
    EXPECT_EQ(painter.SlantCut(), cut);
    EXPECT_EQ(painter.GetTabImageSizeWithBorder(), (win::SIZE{20, 20}));
    // With an image: the decoration, the bordered image, 3 pixels and the caption.
    const int first = cut + 6 + 20 + 3 + TextWidth(control->Font(), "Horse Power");
    const int second = cut + 6 + TextWidth(control->Font(), "Torque");
    EXPECT_EQ(TabRect(control, 0), (win::RECT{1, 0, 1 + first, height}));
    EXPECT_EQ(TabRect(control, 1), (win::RECT{1 + first - cut / 2, 0, 1 + first - cut / 2 + second, height}));
    // The image list is a local that ends with this test body, while the control is not deleted
    // here. Detaching the list first keeps the control from holding on to a destroyed one.
    control->SetImages(nullptr);
    driver.Pump();
}

// Heights of zero or below fall back to what the caption needs, while a huge height is taken as
// given. Painting and hit testing must get through both extremes.
TEST_F(SlantedTest, OddTabHeightsStillLayOutAndPaint)
{
    const int zg = controls::clMeasureTextInFont(form->Font(), "Zg").cy;
    for (const auto& [tabHeight, expected] : {std::pair{-5, zg + 6}, std::pair{0, zg + 6}, std::pair{32767, 32767}}) {
        TclCustomTabControl* control = MakeTabs(400, 300, {"A", "B", "C"}, tabHeight);
        control->Repaint();
        EXPECT_EQ(TabRect(control, 0).top, 0) << tabHeight;
        EXPECT_EQ(control->Tabs()->TabNormalHeight(), expected) << tabHeight;
        EXPECT_EQ(SlantedOf(control).SlantCut(), expected - 1) << tabHeight;
        // A row taller than the control leaves no page.
        const win::RECT page = SlantedOf(control).GetPageClientRect();
        // At height 32767 the row is cut off at the control's 300 pixels, so the page has top 301
        // and bottom 301 and is empty rather than inverted. With a small height the page runs as
        // usual from the row's end plus 1 down to 300.
        EXPECT_EQ(page.top, std::min(expected, 300) + 1) << tabHeight;
        EXPECT_EQ(page.bottom, std::max(page.top, 300)) << tabHeight;
        EXPECT_GE(control->VisibleIndexAt(20, 30), -1);
        delete control;
    }
}

// One combination of slant settings on tabs of 100 by 35, with the metrics it must give. The
// second tab's left edge is the first one's plus the tab's extent plus the spacing: bothSides
// gives 1 + 100 - 34 = 67.
struct SlantCase {
    const char* name;
    TclTabSlantKind kind;
    TclTabSlantPositions positions;
    bool rotate;
    int slantCut;
    int spacing;
    int minDecoration;
    TclPCDistance margins;
    // The first tab starts at 1 where an unrotated skSlant tab slants on its left side, and at 0
    // in the other cases of the table.
    int firstLeft;
    int secondLeft;
};

class SlantSettingsTest : public SlantedTest, public ::testing::WithParamInterface<SlantCase> {};

// Neighbours overlap by half a cut for each slanted side, so 17 for one and 34 for two. Cut
// corners, slants without positions and rotated tabs do not overlap and are spaced 1 pixel apart,
// even where the cut itself is still 34.
TEST_P(SlantSettingsTest, TheSlantSettingsDecideOverlapMarginsAndDecoration)
{
    const SlantCase& c = GetParam();
    TclCustomTabControl* control = MakeTabs(400, 300, {"A", "B", "C"});
    control->TabSlants()->SetKind(c.kind);
    control->TabSlants()->SetPositions(c.positions);
    control->SetRotate(c.rotate);
    driver.Pump();
    TclPCSlantedPainter& painter = SlantedOf(control);
    EXPECT_EQ(painter.SlantCut(), c.slantCut);
    TclPCDistance spacing;
    painter.GetTabsSpacing(spacing);
    // Rotation swaps the two distances: the spacing between neighbours moves from dw to dh, and
    // the fixed -3 moves the other way.
    EXPECT_EQ(c.rotate ? spacing.dh : spacing.dw, c.spacing);
    EXPECT_EQ(c.rotate ? spacing.dw : spacing.dh, -3);
    EXPECT_EQ(painter.GetMinTabDecorationWidth(), c.minDecoration);
    TclPCDistance margins;
    painter.GetTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, c.margins.dw);
    EXPECT_EQ(margins.dh, c.margins.dh);
    EXPECT_EQ(TabRect(control, 0).left, c.firstLeft);
    // For rotated tabs the height of 35 becomes the extent across the screen, so the second tab
    // starts at 0 + 35 + 1 = 36 instead of being placed by the width of 100.
    EXPECT_EQ(TabRect(control, 1).left, c.secondLeft);
}

// The enumerators are bit numbers, not masks, so they are shifted before they can be combined. A
// set without any bits means that no side is slanted.
constexpr TclTabSlantPositions L = 1u << spLeft;
constexpr TclTabSlantPositions R = 1u << spRight;

INSTANTIATE_TEST_SUITE_P(
    Settings, SlantSettingsTest,
    ::testing::Values(SlantCase{"cutCorner", skCutCorner, L, false, 6, 1, 11, {6, 3}, 0, 101},
                      SlantCase{"cutCornerBoth", skCutCorner, L | R, false, 6, 1, 16, {6, 6}, 0, 101},
                      SlantCase{"noPositions", skSlant, 0, false, 34, 1, 8, {3, 3}, 0, 101},
                      SlantCase{"rightOnly", skSlant, R, false, 34, -17, 40, {3, 34}, 0, 83},
                      SlantCase{"bothSides", skSlant, L | R, false, 34, -34, 72, {34, 34}, 1, 67},
                      SlantCase{"rotated", skSlant, L, true, 34, 1, 0, {2, 6}, 0, 36},
                      SlantCase{"rotatedCutCorner", skCutCorner, L, true, 6, 1, 0, {2, 7}, 0, 36}),
    [](const auto& info) { return std::string(info.param.name); });

// The margins before and after the caption in its reading direction, not left and right on the
// screen. The painter returns them in dw and dh.
struct MarginCase {
    TclTabPosition position;
    bool rotate;
    bool topToBottom;
    int start;
    int end;
};

class ContentMarginTest : public SlantedTest, public ::testing::WithParamInterface<MarginCase> {};

// On the left side captions read from bottom to top, starting at the slanted end, so 34 comes
// first. Top-to-bottom text starts at the straight end, and the pair turns to 3 and 34.
TEST_P(ContentMarginTest, TheMarginsFollowTheCaptionsDirection)
{
    const MarginCase& c = GetParam();
    TclCustomTabControl* control = MakeTabs(400, 400, {"A"});
    control->SetTabPosition(c.position);
    control->SetRotate(c.rotate);
    if (c.topToBottom) {
        control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoTopToBottomText)));
    }
    driver.Pump();
    TclPCDistance margins;
    SlantedOf(control).GetTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, c.start);
    EXPECT_EQ(margins.dh, c.end);
    // Truncated captions must get the same margins as whole ones for each direction tested here.
    SlantedOf(control).GetTruncatedTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, c.start);
    EXPECT_EQ(margins.dh, c.end);
}

// An unrotated tab on top has a horizontal caption, so the top-to-bottom option changes nothing
// there. For rotated tabs the option reverses the pair, as 2, 6 against 6, 2 on top, and the
// bottom position mirrors the top.
INSTANTIATE_TEST_SUITE_P(Directions, ContentMarginTest,
                         ::testing::Values(MarginCase{tpTop, false, false, 34, 3},
                                           MarginCase{tpTop, false, true, 34, 3},
                                           MarginCase{tpLeft, false, false, 34, 3},
                                           MarginCase{tpLeft, false, true, 3, 34},
                                           MarginCase{tpRight, false, true, 3, 34},
                                           MarginCase{tpTop, true, false, 2, 6},
                                           MarginCase{tpTop, true, true, 6, 2},
                                           MarginCase{tpBottom, true, false, 6, 2},
                                           MarginCase{tpBottom, true, true, 2, 6},
                                           MarginCase{tpLeft, true, false, 6, 2},
                                           MarginCase{tpRight, true, false, 2, 6}));

// SlantedOf also works on this style because its painter derives from the Slanted one; the cast to
// a reference would throw otherwise. At the same height of 35 its margins are 37 and 4 where
// Slanted has 34 and 3.
TEST_F(SlantedTest, OneNoteSwapsItsMarginsOnlyForTopToBottomText)
{
    TclCustomTabControl* control = MakeTabs(400, 400, {"A"});
    control->SetStyle(10);
    control->SetTabPosition(tpLeft);
    driver.Pump();
    TclPCDistance margins;
    SlantedOf(control).GetTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, 37);
    EXPECT_EQ(margins.dh, 4);
    control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoTopToBottomText)));
    driver.Pump();
    SlantedOf(control).GetTabContentMargins(0, margins);
    EXPECT_EQ(margins.dw, 4);
    EXPECT_EQ(margins.dh, 37);
}

TEST_F(SlantedTest, VerticalRowsLoseThePixelAtTheirSlantedEnd)
{
    TclCustomTabControl* control = MakeTabs(300, 400, {"A", "B"});
    control->SetTabPosition(tpLeft);
    driver.Pump();
    // Captions read bottom to top: the first tab lies at the bottom, its slant one pixel above the edge.
    EXPECT_EQ(TabRect(control, 0), (win::RECT{0, 299, 35, 399}));
    // The second tab ends 17 pixels inside the first: 299 + 17 = 316, and 100 less is 216. The
    // overlap is the one horizontal rows have, only counted upwards.
    EXPECT_EQ(TabRect(control, 1), (win::RECT{0, 216, 35, 316}));
    EXPECT_EQ(SlantedOf(control).GetPageClientRect(), (win::RECT{36, 0, 300, 400}));
}

// Three overlapping tabs end at 267 and a fourth would end at 350, past the width of 300, so the
// five tabs need two rows. Scrolling opposite puts one of them at the top and the other at the
// bottom.
TEST_F(SlantedTest, ThePageLeavesRoomForTheBaseLineOnEachSideWithRows)
{
    TclCustomTabControl* control = MakeTabs(300, 300, {"A", "B", "C", "D", "E"});
    control->SetMultiLine(true);
    control->SetScrollOpposite(true);
    control->SetTabIndex(0);
    driver.Pump();
    ASSERT_EQ(control->RowCount(), 2);
    // The rectangles read below are used as the page's two limits, which makes sense only with a
    // row on either side. Hence the assertions on both counts.
    ASSERT_EQ(control->StartRowCount(), 1);
    const int top = control->StartRowRect().bottom;
    const int bottom = control->EndRowRect().top;
    EXPECT_EQ(SlantedOf(control).GetPageClientRect(), (win::RECT{0, top + 1, 300, bottom - 1}));
    control->SetShowFrame(true);
    driver.Pump();
    // The frame takes a pixel at the left and right only, since the base lines already take one at
    // the top and bottom. Once the tabs are hidden the frame takes a pixel on all four sides.
    EXPECT_EQ(SlantedOf(control).GetPageClientRect(), (win::RECT{1, top + 1, 299, bottom - 1}));
    control->SetHideTabs(true);
    driver.Pump();
    EXPECT_EQ(SlantedOf(control).GetPageClientRect(), (win::RECT{1, 1, 299, 299}));
}

// ------------------------------------------------------------------------------------------------------------
// Scrolling and the navigator buttons

class SlantedScrollTest : public SlantedTest {
protected:
    // Five tabs of 100 that overlap by 17 need 1 + 100 + 4 * 83 = 433 pixels. The scroll tests
    // choose widths on either side of that value.
    TclCustomTabControl* MakeFive(int width)
    {
        return MakeTabs(width, 200, {"Horse Power", "Torque", "AC Motor", "Ohms Law", "Power AC"});
    }
    static win::RECT Button(TclCustomTabControl* control, TclPCNavigatorButton button)
    {
        return SlantedOf(control).NavigatorButtonBounds(button);
    }
};

// At width 320 the arrows start at 285. Tabs start at 1, 84, 167 and 250, so the fourth is cut off
// but counts as displayed, and the fifth would start at 333.
TEST_F(SlantedScrollTest, ArrowsScrollTheTabsAndFollowTheWidth)
{
    TclCustomTabControl* control = MakeFive(320);
    EXPECT_EQ(control->FirstDisplayedTab(), 0);
    EXPECT_EQ(control->LastDisplayedTab(), 3);
    EXPECT_EQ(Button(control, nbTopLeft), (win::RECT{285, 1, 302, 18}));
    EXPECT_EQ(Button(control, nbBottomRight), (win::RECT{303, 1, 320, 18}));
    EXPECT_EQ(control->NavigatorButtonState(nbTopLeft), nbsDisabled);
    EXPECT_EQ(control->NavigatorButtonState(nbBottomRight), nbsNormal);

    // Each click on the right arrow moves the row by one tab. From the third tab on, the remaining
    // three need 267 pixels and fit before the arrows, so the right arrow is then disabled.
    for (int click = 0; click < 2; ++click) {
        driver.Click(control->Handle(), win::TestDriver::Button::Left, 311, 9);
        driver.Pump();
    }
    EXPECT_EQ(control->FirstDisplayedTab(), 2);
    EXPECT_EQ(control->NavigatorButtonState(nbBottomRight), nbsDisabled);

    // A wider control pulls hidden tabs back in. The room before the arrows is now 365: four tabs
    // need 350 and fit, five need 433 and do not, so the first displayed tab goes back from 2 to
    // 1.
    control->SetWidth(400);
    driver.Pump();
    EXPECT_EQ(control->FirstDisplayedTab(), 1);
    EXPECT_EQ(Button(control, nbTopLeft), (win::RECT{365, 1, 382, 18}));
    EXPECT_EQ(Button(control, nbBottomRight), (win::RECT{383, 1, 400, 18}));

    // All five tabs fit in 500 pixels, so the buttons disappear and the row returns to its start.
    control->SetWidth(500);
    driver.Pump();
    EXPECT_EQ(control->NavigatorButtons(), 0);
    EXPECT_EQ(control->FirstDisplayedTab(), 0);
    EXPECT_EQ(control->LastDisplayedTab(), 4);
}

TEST_F(SlantedScrollTest, TheOtherButtonsHaveTheirWidthsAndGaps)
{
    TclCustomTabControl* control = MakeFive(320);
    // Buttons are packed against the right edge with the close button last. Its 16 pixels and the
    // gap of 3 push the right arrow from 303 to 284, and the others follow to the left.
    control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog) | clPCOptionBit(pcoCloseButton)));
    driver.Pump();
    // Go-to-tab 13, the arrows 17 with 1 pixel between buttons, the close button 16 with 3.
    EXPECT_EQ(Button(control, nbGoDialog), (win::RECT{252, 1, 265, 18}));
    EXPECT_EQ(Button(control, nbTopLeft), (win::RECT{266, 1, 283, 18}));
    EXPECT_EQ(Button(control, nbBottomRight), (win::RECT{284, 1, 301, 18}));
    EXPECT_EQ(Button(control, nbClose), (win::RECT{304, 1, 320, 18}));
}

TEST_F(SlantedScrollTest, ButtonsAreFlatWithAGlyphThatIsNeverEmbossed)
{
    TclCustomTabControl* control = MakeFive(320);
    const gui::TColor shadow = gui::TColor(gui::ColorToRGB(gui::clBtnShadow));
    const gui::TColor face = gui::TColor(gui::ColorToRGB(gui::clBtnFace));
    const gui::TColor text = gui::TColor(gui::ColorToRGB(gui::clBtnText));
    Paint(control);
    // Samples of the one-pixel frame of both buttons. Right and bottom of the bounds are
    // exclusive, so the last frame pixel of the right button is 319, 17.
    for (const win::POINT p : {win::POINT{303, 1}, win::POINT{319, 17}, win::POINT{285, 10}, win::POINT{301, 1}}) {
        EXPECT_EQ(At(p.x, p.y), shadow) << p.x << "," << p.y;
    }
    EXPECT_EQ(At(305, 3), face);
    // The right arrow: columns of 9, 7, 5, 3 and 1 pixels, starting one row lower each.
    for (int k = 0; k < 5; ++k) {
        const int x = 309 + k;
        // The rows run from 2 to 16, leaving out the frame at 1 and 17. Column 309 has glyph
        // pixels in rows 5 to 13, and the tip at column 313 only in row 9.
        for (int y = 2; y < 17; ++y) {
            const bool glyph = y >= 5 + k && y < 5 + k + 9 - 2 * k;
            EXPECT_EQ(At(x, y), glyph ? text : face) << x << "," << y;
        }
    }
    // The disabled left arrow: in the shadow colour, without the raised copy a step down and right.
    for (int k = 0; k < 5; ++k) {
        // The left arrow mirrors the right one: its long column is at 295 and its tip at 291.
        const int x = 295 - k;
        for (int y = 2; y < 17; ++y) {
            const bool glyph = y >= 5 + k && y < 5 + k + 9 - 2 * k;
            EXPECT_EQ(At(x, y), glyph ? shadow : face) << x << "," << y;
        }
    }
    // A raised copy of the glyph would reach this pixel, one right of and one below the top of the
    // long column, so it must still show the face colour.
    EXPECT_EQ(At(296, 6), face);

    driver.MouseMove(control->Handle(), 311, 9);
    driver.Pump();
    // The state is asserted before the pixels are read; otherwise a missed mouse move would show
    // up only as wrong colours.
    ASSERT_EQ(control->NavigatorButtonState(nbBottomRight), nbsHotTrack);
    Paint(control);
    EXPECT_EQ(At(303, 1), gui::TColor(gui::ColorToRGB(gui::clBlack)));
    EXPECT_EQ(At(305, 3), controls::uxOffice11MixColors(gui::clBtnFace, gui::clWhite, 35));
    EXPECT_EQ(At(309, 5), text);

    // The mouse button stays down while the control is painted, because the pressed look exists
    // only during the press.
    driver.MouseDown(control->Handle(), win::TestDriver::Button::Left, 311, 9);
    driver.Pump();
    ASSERT_EQ(control->NavigatorButtonState(nbBottomRight), nbsPressed);
    Paint(control);
    EXPECT_EQ(At(303, 1), gui::TColor(gui::ColorToRGB(gui::clBlack)));
    EXPECT_EQ(At(305, 3), controls::uxOffice11MixColors(gui::clBtnFace, gui::clBlack, 90));
    // A pressed glyph moves a pixel right and down and lightens the control's colour.
    EXPECT_EQ(At(310, 6), controls::uxOffice11MixColors(control->Color(), gui::clWhite, 10));
    // Ends the press begun above, so the test does not finish with the mouse button held down.
    driver.MouseUp(control->Handle(), win::TestDriver::Button::Left, 311, 9);
    driver.Pump();
}

TEST_F(SlantedScrollTest, TheCloseButtonShowsTwoDiagonalsEachWay)
{
    // Line ends are relative to the glyph's origin and both belong to the line. Each line runs
    // from left to right, which the pixel loop relies on when it counts along x.
    struct Case {
        TclTabPosition position;
        std::vector<std::pair<win::POINT, win::POINT>> lines;
    };
    const std::vector<Case> cases{
        {tpTop, {{{1, 0}, {7, 6}}, {{0, 0}, {6, 6}}, {{0, 6}, {6, 0}}, {{1, 6}, {7, 0}}}},
        {tpLeft, {{{0, 0}, {6, 6}}, {{0, 1}, {6, 7}}, {{0, 6}, {6, 0}}, {{0, 7}, {6, 1}}}},
    };
    for (const Case& c : cases) {
        TclCustomTabControl* control = MakeTabs(320, 320, {"A", "B"});
        control->SetTabPosition(c.position);
        control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoCloseButton)));
        driver.Pump();
        const win::RECT button = Button(control, nbClose);
        // The button is 16 by 17 or 17 by 16 depending on the side the tabs are on, so only the
        // sum of its sides is the same for both positions.
        ASSERT_EQ(button.right - button.left + button.bottom - button.top, 33);
        // Centres a box of 8 by 7 with integer division: in a button of 16 by 17 the glyph starts
        // 4 pixels in and 5 down.
        const win::POINT origin{button.left + (button.right - button.left - 8) / 2,
                                button.top + (button.bottom - button.top - 7) / 2};
        std::set<std::pair<int, int>> glyph;
        for (const auto& [from, to] : c.lines) {
            const int dy = to.y > from.y ? 1 : -1;
            for (int k = 0; k <= to.x - from.x; ++k) {
                glyph.insert({origin.x + from.x + k, origin.y + from.y + dy * k});
            }
        }
        // Four lines of 7 pixels make 28, but two pairs of them cross on a shared pixel, which the
        // set keeps once. That leaves 26.
        ASSERT_EQ(glyph.size(), 26u);
        Paint(control);
        // The whole inside of the button is compared, not just the glyph, so stray pixels fail as
        // well. The frame is left out.
        for (int y = button.top + 1; y < button.bottom - 1; ++y) {
            for (int x = button.left + 1; x < button.right - 1; ++x) {
                EXPECT_EQ(At(x, y), gui::TColor(gui::ColorToRGB(glyph.count({x, y}) ? gui::clBtnText : gui::clBtnFace)))
                    << c.position << ": " << x << "," << y;
            }
        }
        delete control;
    }
}

// ------------------------------------------------------------------------------------------------------------
// Hit test

struct HitCase {
    int current;
    std::vector<int> expected;
};

class SlantedHitTest : public SlantedTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(SlantedHitTest, APointWhereTabsOverlapBelongsToTheCurrentOneOrElseTheLowerIndex)
{
    TclCustomTabControl* control = MakeTabs(400, 300, {"A", "B", "C"});
    control->SetTabIndex(GetParam().current);
    driver.Pump();
    // Tabs cover 1 to 101, 84 to 184 and 167 to 267. The points 95, 30 and 178, 30 lie in two tabs
    // at once. At 95, 10 the second tab's slant has not yet reached that far left, so the first
    // tab wins even when the second is current. The point 20, 5 is in the corner cut off the first
    // tab, and 50, 36 is below the row.
    const std::vector<win::POINT> points{{50, 20}, {95, 30}, {95, 10}, {178, 30}, {20, 5}, {50, 36}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(control->VisibleIndexAt(points[i].x, points[i].y), GetParam().expected[i])
            << points[i].x << "," << points[i].y;
    }
}

// At 95, 30 the second tab wins only while it is current. With the third current, neither tab
// there is, so the lower index 0 is expected, while 178, 30 goes to the third.
INSTANTIATE_TEST_SUITE_P(Current, SlantedHitTest,
                         ::testing::Values(HitCase{1, {0, 1, 0, 1, -1, -1}}, HitCase{0, {0, 0, 0, 1, -1, -1}},
                                           HitCase{2, {0, 0, 0, 2, -1, -1}}));

TEST_F(SlantedTest, AClickOnTheOverlapChoosesTheTabThatShowsThere)
{
    TclCustomTabControl* control = MakeTabs(400, 300, {"A", "B", "C"});
    // The third tab is made current because it does not reach the clicked point. The overlap of
    // the first two is then decided by the lower index, and the click must select tab 0.
    control->SetTabIndex(2);
    driver.Click(control->Handle(), win::TestDriver::Button::Left, 95, 30);
    driver.Pump();
    EXPECT_EQ(control->TabIndex(), 0);
}

}  // namespace
}  // namespace pctest

// The flat family of styles: where ExtraFlat lays out a row of tabs, the band with its separators and row
// lines, the current tab's edges and its strip into the page, the frame left open on the tab side; the
// UltraFlat row line that marks the current row; the navigator buttons of both; and the Office11 fills,
// flat mixes without gradients and gradients that line up with the row band with them.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/pagecontrol/clPCExtraFlatPainter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Helpers to build a control in a style, to work out the expected tab size from its font and to
// reach the painter's own methods.
class ExtraFlatTest : public SlantedTest {
protected:
    TclCustomTabControl* MakeStyle(int style, int width, int height, const std::vector<std::string>& captions)
    {
        TclCustomTabControl* made = Make(width, height, captions);
        made->SetStyle(style);
        driver.Pump();
        return made;
    }
    // The height of "Zg" and 8, less 3, at least 17.
    static int ExpectedTabHeight(TclCustomTabControl* control)
    {
        const win::HDC dc = win::GetDC(nullptr);
        const win::HGDIOBJ old = win::SelectObject(dc, control->Font()->Handle());
        win::SIZE size{};
        win::GetTextExtentPoint32A(dc, "Zg", 2, &size);
        // The old font goes back into the screen DC before the DC is released, since the control's
        // font must not stay selected in it.
        win::SelectObject(dc, old);
        win::ReleaseDC(nullptr, dc);
        return std::max(size.cy + 8 - 3, 17);
    }
    static TclPCStandardPainter& Standard(TclCustomTabControl* control)
    {
        // A cast to a reference throws if the painter is of another kind, so the test fails here
        // and does not go on with a wrong pointer.
        return dynamic_cast<TclPCStandardPainter&>(*control->Painter());
    }
    static TclPCExtraFlatPainter& Flat(TclCustomTabControl* control)
    {
        return dynamic_cast<TclPCExtraFlatPainter&>(*control->Painter());
    }
    static int MiddleX(const win::RECT& r) { return (r.left + r.right) / 2; }
    static int MiddleY(const win::RECT& r) { return (r.top + r.bottom) / 2; }

    // Computed as the library starts.
    static gui::TColor Light() { return Rgb(clPCLightBrushColor()); }
    const gui::TColor currentColor = gui::TColor(win::RGB(0, 128, 64));
};

// Checks the layout first and then reads pixels around an inactive tab, a separator, the current
// tab and the frame. Tab 1 is current and has a colour of its own, so its strip can be told from
// the face colour.
TEST_F(ExtraFlatTest, ARowIsABandOfLightBodiesWithSeparatorsEndingInRowLines)
{
    TclCustomTabControl* control = MakeStyle(5, 400, 200, {"First", "Second", "Third", "Fourth"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "ExtraFlat");
    control->SetShowFrame(true);
    control->Tabs()->Tab(1)->SetColor(currentColor);
    control->SetTabIndex(1);
    driver.Pump();

    // Rows begin 3 below the top and 6 in from the left; tabs are as wide as their caption and 9.
    const int h = ExpectedTabHeight(control);
    int left = 6;
    for (int i = 0; i < 4; ++i) {
        TclTab* tab = control->VisibleTabs().Tab(i);
        // A caption 20 wide gives a tab 29 wide, from 6 to 35; the next tab begins at 36, and the
        // free column 35 is where a separator can lie.
        const int width = TextWidth(control->Font(), tab->Caption()) + 9;
        EXPECT_EQ(tab->NormalRect(), (win::RECT{left, 3, left + width, 3 + h})) << i;
        left += width + 1;
    }
    Paint(control);
    const win::RECT first = control->VisibleTabs().Tab(0)->NormalRect();
    const win::RECT third = control->VisibleTabs().Tab(2)->NormalRect();
    const win::RECT current = control->VisibleTabs().Tab(1)->FullRect();
    // The current tab reaches one pixel past its normal rectangle on each side, so it covers the
    // columns where its separators would be and the line beneath the tabs.
    EXPECT_EQ(current, controls::clRectExpand(control->VisibleTabs().Tab(1)->NormalRect(), 1, 1));

    // An inactive body is light; a separator lies only between two inactive tabs.
    EXPECT_EQ(At(first.left + 1, first.top + 1), Light());
    // The right edge is exclusive, so third.right is the one-pixel gap between the third and
    // fourth tabs, neither of which is current.
    EXPECT_EQ(At(third.right, MiddleY(third)), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(third.right, third.top + 1), Light()) << "the separator stays 2 off the top";
    // The second tab begins at first.right + 1 and is widened by 1, so its left edge falls exactly
    // on this column.
    EXPECT_EQ(At(first.right, MiddleY(first)), Rgb(gui::clWhite)) << "the current tab's left edge, no separator";

    // Under an inactive tab: white nearest the tabs, then two face lines (the strip of the current tab's
    // colour runs along the whole page).
    const int x = MiddleX(first);
    EXPECT_EQ(At(x, first.bottom), Rgb(gui::clWhite));
    EXPECT_EQ(At(x, first.bottom + 1), currentColor);
    EXPECT_EQ(At(x, first.bottom + 2), currentColor);

    // The current tab: white left and top edges, black right edge, its colour into the page.
    EXPECT_EQ(At(current.left, MiddleY(current)), Rgb(gui::clWhite));
    EXPECT_EQ(At(current.left + 3, current.top), Rgb(gui::clWhite));
    EXPECT_EQ(At(current.right - 1, MiddleY(current)), Rgb(gui::clBlack));
    // The line current.bottom - 1 is the same as first.bottom above: where the other tabs have the
    // white line, the current one has its own colour and so runs into the page.
    EXPECT_EQ(At(current.left + 2, current.bottom - 1), currentColor);
    EXPECT_EQ(At(current.left + 2, current.bottom + 1), currentColor);

    // The frame: right, bottom and left lines; the tab side open.
    EXPECT_EQ(At(399, 150), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(200, 199), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(0, 150), Rgb(gui::clBtnHighlight));
    // Far right of the last tab the strip is still there and no frame line crosses it.
    EXPECT_EQ(At(390, first.bottom + 1), currentColor);
}

// A point of the current tab's full rectangle (l, t, r, b) and its colour.
struct EdgePixel {
    int x;
    int y;
    gui::TColor color;
};

// The lambdas capture nothing, so they convert to plain function pointers. That is why they name
// system colours and leave the conversion to real ones to the loop.
struct SideCase {
    TclTabPosition position;
    std::vector<EdgePixel> (*edges)(const win::RECT& full);
    // The two pixels just outside the tab towards the page.
    std::vector<win::POINT> (*strip)(const win::RECT& full);
};

// White edges face the top and left, black ones the bottom and right, whichever side the tabs are
// on. The edge towards the page is left open, and the tab's colour goes on for two pixels beyond
// it.
TEST_F(ExtraFlatTest, OnEverySideTheCurrentTabIsEdgedAndJoinsThePage)
{
    const gui::TColor white = Rgb(gui::clWhite);
    const gui::TColor black = Rgb(gui::clBlack);
    const std::vector<SideCase> cases = {
        {tpBottom,
         [](const win::RECT& f) {
             const int x = (f.left + f.right) / 2;
             const int y = (f.top + f.bottom) / 2;
             // The top left corner is black for bottom tabs, although the left edge below it is
             // white: the edge gives way to the row line there.
             return std::vector<EdgePixel>{{f.left, y, gui::clWhite},     {x, f.bottom - 1, gui::clBlack},
                                           {f.right - 1, y, gui::clBlack}, {f.left, f.top, gui::clBlack}};
         },
         [](const win::RECT& f) {
             const int x = (f.left + f.right) / 2;
             // The page lies above bottom tabs, so the strip is counted upwards from the top;
             // f.top itself still belongs to the tab.
             return std::vector<win::POINT>{{x, f.top - 1}, {x, f.top - 2}};
         }},
        {tpLeft,
         [](const win::RECT& f) {
             const int x = (f.left + f.right) / 2;
             const int y = (f.top + f.bottom) / 2;
             return std::vector<EdgePixel>{
                 {x, f.top, gui::clWhite}, {f.left, y, gui::clWhite}, {x, f.bottom - 1, gui::clBlack}};
         },
         [](const win::RECT& f) {
             const int y = (f.top + f.bottom) / 2;
             // The right edge is exclusive, so f.right is already the first pixel outside the tab.
             return std::vector<win::POINT>{{f.right, y}, {f.right + 1, y}};
         }},
        {tpRight,
         [](const win::RECT& f) {
             const int x = (f.left + f.right) / 2;
             const int y = (f.top + f.bottom) / 2;
             return std::vector<EdgePixel>{{x, f.top, gui::clWhite},
                                           {f.right - 1, y, gui::clBlack},
                                           {x, f.bottom - 1, gui::clBlack},
                                           {f.left, f.top, gui::clBlack}};
         },
         [](const win::RECT& f) {
             const int y = (f.top + f.bottom) / 2;
             return std::vector<win::POINT>{{f.left - 1, y}, {f.left - 2, y}};
         }},
    };
    for (const SideCase& c : cases) {
        // Empty captions keep text away from the probed points, and the tabs still have a size to
        // probe.
        TclCustomTabControl* control = MakeStyle(5, 300, 300, {"", "", ""});
        control->SetTabPosition(c.position);
        control->Tabs()->Tab(1)->SetColor(currentColor);
        control->SetTabIndex(1);
        driver.Pump();
        Paint(control);
        const win::RECT full = control->VisibleTabs().Tab(1)->FullRect();
        EXPECT_EQ(full, controls::clRectExpand(control->VisibleTabs().Tab(1)->NormalRect(), 1, 1)) << c.position;
        for (const EdgePixel& p : c.edges(full)) {
            // Whatever is not white is expected to be black, so a third colour in the table above
            // would need a change here too.
            EXPECT_EQ(At(p.x, p.y), p.color == gui::clWhite ? white : black)
                << c.position << " at " << p.x << "," << p.y;
        }
        for (const win::POINT p : c.strip(full)) {
            EXPECT_EQ(At(p.x, p.y), currentColor) << c.position << " strip at " << p.x << "," << p.y;
        }
        delete control;
    }
}

// With the tabs hidden the frame closes on all four sides. ExtraFlat draws it light at the top and
// left and dark at the bottom and right, UltraFlat in one colour all round.
TEST_F(ExtraFlatTest, HiddenTabsLeaveAClosedFrameAndNoStrip)
{
    struct Case {
        int style;
        gui::TColor topLeft;
        gui::TColor bottomRight;
    };
    for (const Case c : {Case{5, gui::clBtnHighlight, gui::clBtnShadow}, Case{6, gui::clBtnShadow, gui::clBtnShadow}}) {
        TclCustomTabControl* control = MakeStyle(c.style, 300, 200, {"One", "Two"});
        control->SetShowFrame(true);
        control->SetHideTabs(true);
        // The current tab keeps a colour of its own, so a strip painted by mistake would show at
        // (150, 1), just inside the top frame line.
        control->Tabs()->Tab(0)->SetColor(currentColor);
        control->SetTabIndex(0);
        driver.Pump();
        Paint(control);
        EXPECT_EQ(At(0, 100), Rgb(c.topLeft)) << c.style;
        EXPECT_EQ(At(150, 0), Rgb(c.topLeft)) << c.style;
        EXPECT_EQ(At(299, 100), Rgb(c.bottomRight)) << c.style;
        EXPECT_EQ(At(150, 199), Rgb(c.bottomRight)) << c.style;
        EXPECT_EQ(At(150, 1), Rgb(control->Color())) << c.style << ": the page, no strip";
        delete control;
    }
}

// The order is go, back, forward, close. Go and back touch, while the others stand 3 apart.
TEST_F(ExtraFlatTest, NavigatorButtonsAreBorderlessUntilHotAndTheGoButtonTouchesAnArrow)
{
    // Eight tabs do not fit into 200 pixels, so the scroll buttons are needed. The first tab is in
    // view at the start, so back is disabled and forward is not.
    TclCustomTabControl* control =
        MakeStyle(5, 200, 150, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
    control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog)
                                     | clPCOptionBit(pcoAlwaysShowGoDialogButton) | clPCOptionBit(pcoCloseButton)));
    driver.Pump();
    TclPCStandardPainter& painter = Standard(control);
    const win::RECT go = painter.NavigatorButtonBounds(nbGoDialog);
    const win::RECT back = painter.NavigatorButtonBounds(nbTopLeft);
    const win::RECT forward = painter.NavigatorButtonBounds(nbBottomRight);
    const win::RECT close = painter.NavigatorButtonBounds(nbClose);
    for (const win::RECT& b : {go, back, forward, close}) {
        EXPECT_EQ(b.right - b.left, 13);
        EXPECT_EQ(b.bottom - b.top, 13);
    }
    EXPECT_EQ(back.left, go.right);
    EXPECT_EQ(forward.left, back.right + 3);
    EXPECT_EQ(close.left, forward.right + 3);

    ASSERT_EQ(control->NavigatorButtonState(nbTopLeft), nbsDisabled);
    ASSERT_EQ(control->NavigatorButtonState(nbBottomRight), nbsNormal);
    Paint(control);
    // Edge pixels in the band's own colour mean that no border is drawn, for a disabled button as
    // well as a normal one.
    for (const win::RECT& b : {back, forward}) {
        EXPECT_EQ(At(b.left, MiddleY(b)), Light()) << b.left;
        EXPECT_EQ(At(MiddleX(b), b.bottom - 1), Light()) << b.left;
    }
    driver.MouseMove(control->Handle(), MiddleX(forward), MiddleY(forward));
    driver.Pump();
    ASSERT_EQ(control->NavigatorButtonState(nbBottomRight), nbsHotTrack);
    Paint(control);
    EXPECT_EQ(At(forward.left, MiddleY(forward)), Rgb(gui::cl3DLight));
    EXPECT_EQ(At(MiddleX(forward), forward.bottom - 1), Rgb(gui::cl3DDkShadow));
    // The button is 13 high and its middle is top + 6, so 5 less is top + 1: the first pixel
    // inside the border, in the corner away from the arrow.
    EXPECT_EQ(At(forward.left + 1, MiddleY(forward) - 5), Rgb(gui::clBtnFace)) << "the hot face";
}

// Two lines lie under each row of tabs. In the current tab's row the one next to the tabs is black
// and the other has the face colour; in the other rows it is the reverse.
TEST_F(ExtraFlatTest, UltraFlatMarksTheCurrentRowWithTheBlackLineNextToItsTabs)
{
    TclCustomTabControl* control = MakeStyle(6, 160, 200, {"One", "Two", "Three", "Four", "Five"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "UltraFlat");
    control->SetMultiLine(true);
    control->SetTabIndex(4);
    driver.Pump();
    ASSERT_GE(control->RowCount(), 2);
    Paint(control);
    const int currentRow = control->VisibleTabs().Tab(4)->VisibleRow();
    // One tab is enough per row, since the lines run under the whole row; this remembers which
    // rows have been looked at.
    std::vector<bool> seen(std::size_t(control->RowCount()), false);
    for (int i = 0; i < control->VisibleTabs().Count(); ++i) {
        TclTab* tab = control->VisibleTabs().Tab(i);
        // The current tab is passed over because its full rectangle covers the line under it.
        if (tab->IsCurrent() || seen[std::size_t(tab->VisibleRow())]) {
            continue;
        }
        seen[std::size_t(tab->VisibleRow())] = true;
        const win::RECT r = tab->NormalRect();
        const int x = MiddleX(r);
        const bool currentRowTab = tab->VisibleRow() == currentRow;
        EXPECT_EQ(At(x, r.bottom), Rgb(currentRowTab ? gui::clBlack : gui::clBtnFace)) << "tab " << i;
        EXPECT_EQ(At(x, r.bottom + 1), Rgb(currentRowTab ? gui::clBtnFace : gui::clBlack)) << "tab " << i;
    }
    // Makes sure that no row was left out: a row holding only the current tab would otherwise go
    // unchecked and unnoticed.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), control->RowCount());
}

// The border is black for the button under the mouse, hot or pressed, and shadow for the others;
// pressing also darkens the face.
TEST_F(ExtraFlatTest, UltraFlatNavigatorButtonsAreFramedBlackWhenHotAndShadowOtherwise)
{
    TclCustomTabControl* control =
        MakeStyle(6, 200, 150, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
    control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog)
                                     | clPCOptionBit(pcoAlwaysShowGoDialogButton) | clPCOptionBit(pcoCloseButton)));
    driver.Pump();
    TclPCStandardPainter& painter = Standard(control);
    struct Size {
        TclPCNavigatorButton button;
        int width;
    };
    // The buttons share a height of 15, but their width depends on the kind.
    for (const Size s : {Size{nbTopLeft, 15}, Size{nbBottomRight, 15}, Size{nbGoDialog, 11}, Size{nbClose, 14}}) {
        const win::RECT b = painter.NavigatorButtonBounds(s.button);
        EXPECT_EQ(b.right - b.left, s.width) << int(s.button);
        EXPECT_EQ(b.bottom - b.top, 15) << int(s.button);
    }
    const win::RECT forward = painter.NavigatorButtonBounds(nbBottomRight);
    const win::RECT back = painter.NavigatorButtonBounds(nbTopLeft);
    driver.MouseMove(control->Handle(), MiddleX(forward), MiddleY(forward));
    driver.Pump();
    Paint(control);
    EXPECT_EQ(At(forward.left, MiddleY(forward)), Rgb(gui::clBlack));
    EXPECT_EQ(At(back.left, MiddleY(back)), Rgb(gui::clBtnShadow));
    driver.MouseDown(control->Handle(), win::TestDriver::Button::Left, MiddleX(forward), MiddleY(forward));
    driver.Pump();
    Paint(control);
    EXPECT_EQ(At(forward.right - 1, MiddleY(forward)), Rgb(gui::clBlack));
    EXPECT_EQ(At(forward.left + 1, forward.top + 1), Rgb(gui::clBtnShadow)) << "the pressed face";
    // Releases the button again, so that no press or mouse capture is left behind when the test
    // ends.
    driver.MouseUp(control->Handle(), win::TestDriver::Button::Left, MiddleX(forward), MiddleY(forward));
    driver.Pump();
}

// ------------------------------------------------------------------------------------------------------------
// Office11 without a colour scheme

gui::TColor Entry(int entry) { return controls::uxOffice11Color(entry); }

// An even mix of two scheme entries, already turned into a real colour; what Entry returns still
// has to go through Rgb before it is compared with a pixel.
gui::TColor Half(int entry1, int entry2)
{
    return Rgb(controls::uxOffice11MixColors(Entry(entry1), Entry(entry2), 50));
}

// Without gradients each filled area takes the half-way mix of the two colours its gradient would
// run between: entries 2 and 3 for band, page and buttons, 33 and 34 for the current tab.
TEST_F(ExtraFlatTest, Office11WithoutGradientsFillsEverythingWithFlatMixes)
{
    TclCustomTabControl* control =
        MakeStyle(8, 200, 200, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "Office11");
    control->SetOptions(TclPCOptions(control->Options() & ~clPCOptionBit(pcoGradient)));
    control->SetTabIndex(1);
    driver.Pump();
    Paint(control);
    const win::RECT inactive = control->VisibleTabs().Tab(0)->NormalRect();
    const win::RECT current = control->VisibleTabs().Tab(1)->FullRect();
    const win::RECT page = control->Painter()->GetPageClientRect();
    const win::RECT forward = Standard(control).NavigatorButtonBounds(nbBottomRight);
    EXPECT_EQ(At(inactive.left + 1, inactive.top + 1), Half(2, 3)) << "the band shows through";
    EXPECT_EQ(At(current.left + 2, current.top + 2), Half(33, 34));
    EXPECT_EQ(At(MiddleX(page), MiddleY(page)), Half(2, 3));
    EXPECT_EQ(At(forward.left + 1, forward.top + 1), Half(2, 3));
    EXPECT_EQ(At(forward.left, MiddleY(forward)), Rgb(Entry(32))) << "the border colour";
}

// A tab does not start a gradient of its own. It shows the band's colour at the same height, so
// the expected colours are worked out from the row's rectangle and not from the tab's.
TEST_F(ExtraFlatTest, Office11GradientsLineUpWithTheRowBandAndColouredTabsAreSolid)
{
    TclCustomTabControl* control = MakeStyle(8, 400, 200, {"First", "Second", "Third"});
    control->SetOptions(TclPCOptions((control->Options() | clPCOptionBit(pcoGradient))
                                     & ~clPCOptionBit(pcoGradientClientArea)));
    const gui::TColor own = gui::TColor(win::RGB(10, 200, 30));
    control->Tabs()->Tab(2)->SetColor(own);
    control->SetTabIndex(1);
    driver.Pump();
    Paint(control);
    // The band is the row less its line next to the page.
    win::RECT row = Flat(control).GetRowRect(0);
    // The bottom line of the row is not part of the fill; with it included, the gradient would be
    // one step longer and the expected colours would drift.
    --row.bottom;
    const win::RECT inactive = control->VisibleTabs().Tab(0)->NormalRect();
    for (int y : {inactive.top + 1, MiddleY(inactive), inactive.bottom - 2}) {
        EXPECT_EQ(At(inactive.left + 1, y), Rgb(controls::uxGradientColorAt(row, y, Entry(2), Entry(3), false)))
            << y;
    }
    const win::RECT coloured = control->VisibleTabs().Tab(2)->FullRect();
    // A tab with its own colour is filled solid with it, without the gradient.
    EXPECT_EQ(At(coloured.right - 2, coloured.top + 2), own);
    EXPECT_EQ(At(coloured.right - 2, coloured.bottom - 1), Rgb(Entry(3))) << "the gradient's page end";
    const win::RECT page = control->Painter()->GetPageClientRect();
    // The same mix near the top and the bottom shows that the page is flat while the client area
    // gradient is off.
    EXPECT_EQ(At(MiddleX(page), page.top + 2), Half(2, 3));
    EXPECT_EQ(At(MiddleX(page), page.bottom - 2), Half(2, 3));

    control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGradientClientArea)));
    driver.Pump();
    Paint(control);
    // The page rectangle read earlier is used again, so the option is expected to change the fill
    // and not the layout. The gradient runs over the page's own height, not on from the band.
    for (int y : {page.top + 2, page.bottom - 2}) {
        EXPECT_EQ(At(MiddleX(page), y), Rgb(controls::uxGradientColorAt(page, y, Entry(2), Entry(3), false))) << y;
    }
}

// A caption drawn on a ground of its own would show as a box on the gradient, so the ground behind
// the text has to match the band on the same line.
TEST_F(ExtraFlatTest, Office11CaptionsLieOnThePieceOfGradientBehindThem)
{
    TclCustomTabControl* control = MakeStyle(8, 400, 200, {"First", "Second", "Third"});
    control->SetOptions(TclPCOptions((control->Options() | clPCOptionBit(pcoGradient))
                                     & ~clPCOptionBit(pcoGradientClientArea)));
    control->SetTabIndex(1);
    driver.Pump();
    Paint(control);
    // The last tab is the last whose content rectangles the painter keeps.
    const win::RECT text = control->Painter()->LayoutTextRect();
    const win::RECT tab = control->VisibleTabs().Tab(2)->NormalRect();
    ASSERT_FALSE(controls::clRectHasNoArea(text));
    // The two bounds confirm that the text rectangle kept by the painter is the third tab's and
    // not that of another tab.
    ASSERT_GE(text.left, tab.left);
    ASSERT_LE(text.right, tab.right);
    // Above the glyphs the caption's ground is the band's colour of that row.
    const gui::TColor band = At(tab.left + 1, text.top);
    int matching = 0;
    for (int x = text.left; x < text.right; ++x) {
        matching += At(x, text.top) == band;
    }
    // Glyph pixels may reach into this line, so more than half must match and not all: with a
    // width of 30, at least 16.
    EXPECT_GT(2 * matching, text.right - text.left) << "of " << text.right - text.left;
}

// With scroll opposite, one row stays at the start and the other goes to the far side of the page.
// No frame is shown, so a single line in the border colour divides the page from that far row.
TEST_F(ExtraFlatTest, Office11WithoutAFrameSeparatesTheFarRowsByABorderLine)
{
    TclCustomTabControl* control = MakeStyle(8, 200, 300, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"});
    control->SetOptions(TclPCOptions(control->Options() & ~clPCOptionBit(pcoGradientClientArea)));
    control->SetMultiLine(true);
    control->SetScrollOpposite(true);
    control->SetTabIndex(0);
    driver.Pump();
    // The placement depends on the tabs breaking into exactly two rows, so the counts are checked
    // before any pixel is.
    ASSERT_EQ(control->RowCount(), 2);
    ASSERT_EQ(control->StartRowCount(), 1);
    ASSERT_FALSE(control->ShowFrame());
    const win::RECT page = control->Painter()->GetPageClientRect();
    // The frame margin on the far side is 3 more than the rows; the client area one pixel less again.
    EXPECT_EQ(page.bottom, control->EndRowRect().top - 3 - 1);
    Paint(control);
    // The bottom is exclusive, so this pixel is the first one below the page and carries the line;
    // the one above it is still page, filled flat because the client area gradient is off.
    EXPECT_EQ(At(MiddleX(page), page.bottom), Rgb(Entry(32)));
    EXPECT_EQ(At(MiddleX(page), page.bottom - 1), Half(2, 3));
}

}  // namespace
}  // namespace pctest

// The Tabs style: where the rows and the raised current tab lie, the classic outline turned to every
// row side, the colours its cut corners show, and the frame that is drawn whether or not it is asked for.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/pagecontrol/clPCTabsPainter.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

class TabsStyleTest : public SlantedTest {
protected:
    // A control in the Tabs style with a background unlike any system colour.
    TclCustomTabControl* MakeTabsStyle(int width, int height, const std::vector<std::string>& captions)
    {
        TclCustomTabControl* made = Make(width, height, captions);
        made->SetStyle(1);
        made->SetColor(background);
        driver.Pump();
        return made;
    }
    // The tab height the rules give: the caption's height and 8 less 3, at least 18.
    int ExpectedTabHeight(TclCustomTabControl* control) const
    {
        const win::HDC dc = win::GetDC(nullptr);
        const win::HGDIOBJ old = win::SelectObject(dc, control->Font()->Handle());
        win::SIZE size{};
        win::GetTextExtentPoint32A(dc, "Zg", 2, &size);
        win::SelectObject(dc, old);
        win::ReleaseDC(nullptr, dc);
        return std::max(size.cy + 8 - 3, 18);
    }

    const gui::TColor background = gui::TColor(win::RGB(0, 128, 64));
};

TEST_F(TabsStyleTest, TheCurrentTabRisesOverItsNeighboursAndCoversTheFrameLine)
{
    TclCustomTabControl* control = MakeTabsStyle(400, 200, {"First", "Second", "Third"});
    control->SetTabIndex(1);
    driver.Pump();
    ASSERT_EQ(control->PainterClass()->GetStyleName(), "Tabs");
    const int h = ExpectedTabHeight(control);
    const int w0 = std::max(12 + TextWidth(control->Font(), "First"), 42);
    TclTab* first = control->VisibleTabs().Tab(0);
    TclTab* current = control->VisibleTabs().Tab(1);
    EXPECT_EQ(first->NormalRect(), (win::RECT{2, 2, 2 + w0, 2 + h}));
    const win::RECT normal = current->NormalRect();
    const win::RECT full = current->FullRect();
    EXPECT_EQ(full, (win::RECT{normal.left - 2, normal.top - 2, normal.right + 2, normal.bottom + 1}));
    EXPECT_EQ(first->FullRect(), first->NormalRect());

    Paint(control);
    const int l = full.left;
    const int t = full.top;
    const int r = full.right;
    const int b = full.bottom;
    const int middle = (t + b) / 2;
    EXPECT_EQ(At(l, middle), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(At(l + 1, middle), Rgb(gui::cl3DLight));
    EXPECT_EQ(At(r - 1, middle), Rgb(gui::cl3DDkShadow));
    EXPECT_EQ(At(r - 2, middle), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(l + 3, t), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(At(l + 3, t + 1), Rgb(gui::cl3DLight));
    // The frame's top line runs under the first tab and stops under the current one.
    const int frameTop = 2 + h;
    EXPECT_EQ(b - 1, frameTop);
    EXPECT_EQ(At(first->NormalRect().left + 3, frameTop), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(At(l + 3, frameTop), Rgb(gui::clBtnFace));
    EXPECT_EQ(At(l + 3, frameTop + 1), Rgb(gui::clBtnFace));
    // Above the other tabs the control's background shows.
    EXPECT_EQ(At(first->NormalRect().left + 3, 1), background);
}

TEST_F(TabsStyleTest, TheFrameIsDrawnWithoutShowFrame)
{
    TclCustomTabControl* control = MakeTabsStyle(300, 200, {"A", "B"});
    ASSERT_FALSE(control->ShowFrame());
    Paint(control);
    EXPECT_EQ(At(0, 150), Rgb(gui::clBtnHighlight));
    EXPECT_EQ(At(1, 150), Rgb(gui::cl3DLight));
    EXPECT_EQ(At(299, 150), Rgb(gui::cl3DDkShadow));
    EXPECT_EQ(At(298, 150), Rgb(gui::clBtnShadow));
    EXPECT_EQ(At(150, 199), Rgb(gui::cl3DDkShadow));
    EXPECT_EQ(At(150, 198), Rgb(gui::clBtnShadow));
}

// A point of the current tab's full rectangle (l, t, r, b) and its colour.
struct OutlinePixel {
    int x;
    int y;
    gui::TColor color;
};

struct TurnedCase {
    TclTabPosition position;
    win::RECT correction;
    // Pixels of the outline given the full rectangle.
    std::vector<OutlinePixel> (*pixels)(const win::RECT& full);
};

std::vector<OutlinePixel> BottomPixels(const win::RECT& f)
{
    const int m = (f.top + f.bottom) / 2;
    const int c = f.left + 3;
    return {{f.left, m, gui::clBtnHighlight},      {f.left + 1, m, gui::cl3DLight},
            {f.right - 1, m, gui::cl3DDkShadow},   {f.right - 2, m, gui::clBtnShadow},
            {c, f.bottom - 1, gui::cl3DDkShadow}, {c, f.bottom - 2, gui::clBtnShadow},
            {c, f.top, gui::clBtnFace},            {c, f.top - 1, gui::clBtnFace}};
}

std::vector<OutlinePixel> LeftPixels(const win::RECT& f)
{
    const int m = f.top + 3;
    const int c = (f.left + f.right) / 2;
    return {{f.left, m + 3, gui::clBtnHighlight},  {f.left + 1, m + 3, gui::cl3DLight},
            {c, f.top, gui::clBtnHighlight},       {c, f.top + 1, gui::cl3DLight},
            {c, f.bottom - 1, gui::cl3DDkShadow}, {c, f.bottom - 2, gui::clBtnShadow},
            {f.right - 1, m, gui::clBtnFace},      {f.right, m, gui::clBtnFace}};
}

std::vector<OutlinePixel> RightPixels(const win::RECT& f)
{
    const int m = f.top + 3;
    const int c = (f.left + f.right) / 2;
    return {{f.right - 1, m + 3, gui::cl3DDkShadow}, {f.right - 2, m + 3, gui::clBtnShadow},
            {c, f.top, gui::clBtnHighlight},         {c, f.top + 1, gui::cl3DLight},
            {c, f.bottom - 1, gui::cl3DDkShadow},   {c, f.bottom - 2, gui::clBtnShadow},
            {f.left, m, gui::clBtnFace},             {f.left - 1, m, gui::clBtnFace}};
}

TEST_F(TabsStyleTest, OtherRowSidesTurnTheOutlineAndOpenTowardsThePage)
{
    const std::vector<TurnedCase> cases = {
        {tpBottom, {-2, -1, 2, 2}, BottomPixels},
        {tpLeft, {-2, -2, 1, 2}, LeftPixels},
        {tpRight, {-1, -2, 2, 2}, RightPixels},
    };
    for (const TurnedCase& c : cases) {
        TclCustomTabControl* control = MakeTabsStyle(300, 300, {"", "", ""});
        control->SetTabPosition(c.position);
        control->SetTabIndex(1);
        driver.Pump();
        TclTab* current = control->VisibleTabs().Tab(1);
        const win::RECT normal = current->NormalRect();
        const win::RECT full = current->FullRect();
        EXPECT_EQ(full, (win::RECT{normal.left + c.correction.left, normal.top + c.correction.top,
                                   normal.right + c.correction.right, normal.bottom + c.correction.bottom}))
            << c.position;
        Paint(control);
        for (const OutlinePixel& p : c.pixels(full)) {
            EXPECT_EQ(At(p.x, p.y), Rgb(p.color)) << c.position << " at " << p.x << "," << p.y;
        }
        delete control;
    }
}

TEST_F(TabsStyleTest, CutCornersShowTheBackgroundOnlyInTheRowAtTheControlsEdge)
{
    // Narrow enough for two rows of two tabs; the current tab moves to the row next to the page.
    TclCustomTabControl* control = MakeTabsStyle(120, 200, {"", "", "", ""});
    control->SetMultiLine(true);
    control->SetTabIndex(3);
    driver.Pump();
    ASSERT_EQ(control->RowCount(), 2);
    Paint(control);
    for (int i = 0; i < 4; ++i) {
        TclTab* tab = control->VisibleTabs().Tab(i);
        if (tab->IsCurrent()) {
            continue;
        }
        const win::RECT f = tab->FullRect();
        const gui::TColor expected = tab->VisibleRow() == 0 ? background : Rgb(gui::clBtnFace);
        // The row-start corners: the raised current tab covers the end corner of its left neighbour.
        for (const win::POINT p : {win::POINT{f.left, f.top}, win::POINT{f.left + 1, f.top},
                                   win::POINT{f.left, f.top + 1}}) {
            EXPECT_EQ(At(p.x, p.y), expected) << "tab " << i << " row " << tab->VisibleRow() << " at " << p.x
                                              << "," << p.y;
        }
    }
}

TEST_F(TabsStyleTest, TheOldCurrentTabGivesTheSpaceAboveItsRowBack)
{
    TclCustomTabControl* control = MakeTabsStyle(400, 200, {"First", "Second", "Third"});
    control->SetTabIndex(1);
    driver.Pump();
    const win::RECT raised = control->VisibleTabs().Tab(1)->FullRect();
    Paint(control);
    ASSERT_EQ(At(raised.left + 3, raised.top), Rgb(gui::clBtnHighlight));
    control->SetTabIndex(0);
    driver.Pump();
    EXPECT_EQ(At((raised.left + raised.right) / 2, raised.top), background);
    EXPECT_EQ(At(raised.right - 2, raised.top), background);
}


// Stored tab sizes out of any sensible range still lay out inside the control in the classic, flat and
// skin styles: no displayed tab and no tab's clip region reaches beyond the client rectangle.
TEST_F(TabsStyleTest, StoredTabSizesOutOfRangeStayInsideTheControl)
{
    struct Sizes {
        int height;
        int width;
    };
    for (int style : {1, 2, 3, 5, 6, 7, 8, 11}) {
        for (const Sizes sizes : {Sizes{-5, -1}, Sizes{0, 0}, Sizes{32767, 32767}, Sizes{-5, 32767}, Sizes{32767, -1}}) {
            for (TclTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
                for (bool multiLine : {false, true}) {
                    TclCustomTabControl* control = MakeTabsStyle(200, 150, {"One", "Two", "Three", "Four"});
                    control->SetStyle(style);
                    control->SetTabPosition(position);
                    control->SetMultiLine(multiLine);
                    control->SetTabHeight(sizes.height);
                    control->SetTabWidth(sizes.width);
                    control->SetTabIndex(2);
                    driver.Pump();
                    Paint(control);
                    const win::RECT client{0, 0, 200, 150};
                    for (int i = 0; i < control->VisibleTabs().Count(); ++i) {
                        TclTab* tab = control->VisibleTabs().Tab(i);
                        if (!tab->IsDisplayed()) {
                            continue;
                        }
                        const win::RECT v = tab->VisibleRect();
                        win::RECT box{};
                        win::GetRgnBox(control->Painter()->GetTabClipRegion(i)->Handle(), &box);
                        for (const win::RECT& r : {v, box}) {
                            EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right
                                        && r.bottom <= client.bottom)
                                << "style " << style << " size " << sizes.height << "x" << sizes.width << " side "
                                << int(position) << " multi " << multiLine << " tab " << i;
                        }
                    }
                    delete control;
                }
            }
        }
    }
}

// Every combination of the options that change layout or painting lays out in the styles of these painters
// with no tab's visible part and no clip region beyond the control, and paints (without arrows a row may
// run past the control's edge). Sorting, redrawing on resize and fixed rotated widths change neither here.
TEST_F(TabsStyleTest, EveryOptionCombinationLaysOutInsideTheControl)
{
    for (int style : {1, 2, 3, 5, 6, 7, 8, 11}) {
        TclCustomTabControl* control = MakeTabsStyle(160, 90, {"One", "Two", "Three", "Four", "Five"});
        control->SetStyle(style);
        control->SetTabIndex(1);
        const std::vector<TclPCOption> used = {pcoAlwaysShowGoDialogButton, pcoCloseButton, pcoGoDialog,
                                               pcoGradient, pcoGradientClientArea, pcoNoArrows, pcoTopToBottomText,
                                               pcoUsePageColorForTab};
        for (int combination = 0; combination < (1 << used.size()); ++combination) {
            TclPCOptions options = 0;
            for (std::size_t bit = 0; bit < used.size(); ++bit) {
                if (combination & (1 << bit)) {
                    options |= clPCOptionBit(used[bit]);
                }
            }
            control->SetOptions(options);
            control->Repaint();
            const win::RECT client{0, 0, 160, 90};
            for (int i = 0; i < control->VisibleTabs().Count(); ++i) {
                TclTab* tab = control->VisibleTabs().Tab(i);
                if (!tab->IsDisplayed()) {
                    continue;
                }
                win::RECT box{};
                win::GetRgnBox(control->Painter()->GetTabClipRegion(i)->Handle(), &box);
                for (const win::RECT& r : {tab->VisibleRect(), box}) {
                    ASSERT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right
                                && r.bottom <= client.bottom)
                        << "style " << style << " options " << options << " tab " << i;
                }
            }
        }
        delete control;
    }
}

}  // namespace
}  // namespace pctest

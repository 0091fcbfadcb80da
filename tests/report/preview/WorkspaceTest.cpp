// The preview's workspace on the window surface: the grey background, the white sheets outlined black,
// the frame round the current page, thumbnail numbers, the locked view, scrolling to pages, the text
// search with its inverted hits, and the mouse: dragging, pages told of moves and clicks, double clicks
// by the system's time, the page chosen.

#include "report/preview/rptPreviewWorkspace.h"

#include "platform/gui/core/Form.h"
#include "report/model/rptReport.h"
#include "report/model/windows/rptWindows.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportWindows.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using report::TrptPreviewWorkspace;

// Prepared pages whose pages hold words at report positions.
class WordPages : public report_test::FakePages {
public:
    using FakePages::FakePages;
    // The page index counts from 0, and x and y are in unscaled report units measured from the
    // page's corner.
    struct Word {
        int page, x, y;
        std::string text;
    };
    std::vector<Word> words;

    // One call to HandlePageMouse, without its position.
    struct Mouse {
        int page;
        bool click, doubleClick;
        gui::TMouseButton button;
    };
    std::vector<Mouse> mouse;
    // Records the call and leaves the cursor argument as it came, so the workspace keeps the
    // cursor it offered.
    void HandlePageMouse(int index, int, int, double, double, double, bool click, bool doubleClick,
                         gui::TMouseButton button, gui::TShiftState, gui::TCursor&) override
    {
        mouse.push_back({index, click, doubleClick, button});
    }

    // The base class draws first, so the words land on top of the sheet. A word at x 10 is drawn
    // at offsetX + 10 at scale 1 and at offsetX + 20 at scale 2, fractions being cut off.
    void DrawPage(int index, gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override
    {
        FakePages::DrawPage(index, canvas, scaleX, scaleY, offsetX, offsetY);
        for (const Word& word : words)
            if (word.page == index)
                canvas->TextOut(int(offsetX + word.x * scaleX), int(offsetY + word.y * scaleY), word.text);
    }
};

// Builds a shown form holding a workspace with three pages of 100 x 150, 100 x 120 and 250 x 300.
// The order in the constructor matters: pages and their sizes are given first, the form is shown
// so that the client width is real, and only then are the pages arranged and the scroll ranges set
// from that layout.
class WorkspaceTest : public report_test::ReportWindowTest {
protected:
    WorkspaceTest() : ReportWindowTest({})
    {
        form.SetBounds(0, 0, 600, 700);
        ws = new TrptPreviewWorkspace(&form);
        ws->SetParent(&form);
        ws->SetBounds(0, 0, 350, 600);
        ws->SetPreviewPages(&pages);
        pages.pageCount = 3;
        for (const auto& [w, h] : {std::pair{100, 150}, std::pair{100, 120}, std::pair{250, 300}})
            ws->AddPageSize(w, h);
        form.Show();
        driver.Pump();
        // Laid out for the client width the bars leave.
        ws->ArrangePages();
        ws->UpdateScrollRanges();
        driver.Pump();
    }

    // Reads the window's surface in client coordinates, so a point from PageRect needs the scroll
    // position taken off once the view has moved.
    win::COLORREF Pixel(int x, int y) { return win::TestDriver::PixelAt(ws->Handle(), x, y); }
    // Invalidate only marks the window as needing paint; pumping the messages is what gets it
    // drawn before pixels are read.
    void Repaint()
    {
        ws->Invalidate();
        driver.Pump();
    }

    // Declaration order matters: pages is built from report and log, and form, which owns ws, is
    // destroyed before the pages that ws points to.
    report::TrptReport report{nullptr};
    report_test::CallLog log;
    WordPages pages{report, log};
    gui::TForm form{nullptr};
    TrptPreviewWorkspace* ws = nullptr;
};

constexpr win::COLORREF kWorkspaceGrey = win::RGB(128, 128, 128);
constexpr win::COLORREF kFrame = win::RGB(32, 64, 128);
constexpr win::COLORREF kWorkspaceWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);

// Uses a workspace of its own, since the fixture's has already been given bounds, pages and a
// layout.
TEST_F(WorkspaceTest, ItStartsWithTheLibrarysColoursStepsAndHand)
{
    TrptPreviewWorkspace fresh(nullptr);
    EXPECT_EQ(gui::ColorToRGB(fresh.ActiveFrameColor), kFrame);
    EXPECT_EQ(gui::ColorToRGB(fresh.BackColor), kWorkspaceGrey);
    EXPECT_EQ(fresh.SmallChange(), 8);
    EXPECT_EQ(fresh.LargeChange(), 300);
    EXPECT_EQ(fresh.Cursor(), report::crHand);
    EXPECT_EQ(fresh.Zoom(), 1);
}

TEST_F(WorkspaceTest, RowsFollowTheClientWidthAndTheRangesTheLayout)
{
    // Taken from the window instead of assuming 350, as scroll bars may take part of the width.
    // With a width of 330 the first page would start at (330 - 220 + 10) / 2 + 10 = 70 and the
    // wide one at (330 - 260 + 10) / 2 + 10 = 50.
    const int a = ws->ClientWidth();
    // Row 1: both narrow pages, X ends at 220; row 2: the wide one.
    EXPECT_EQ(ws->PageList().Items(0).OffsetX, (a - 220 + 10) / 2 + 10);
    EXPECT_EQ(ws->PageList().Items(2).OffsetX, (a - 260 + 10) / 2 + 10);
    // The second row starts below the taller page of the first, 150 and not 120, with a gap of 10
    // above and below: 170. The vertical extent adds the wide page and a last gap, 170 + 300 + 10
    // = 480.
    EXPECT_EQ(ws->PageList().Items(2).OffsetY, 10 + 150 + 10);
    EXPECT_EQ(ws->HExtent(), 260 + 10);
    EXPECT_EQ(ws->VExtent(), 170 + 300 + 10);
    EXPECT_EQ(ws->VPageSize(), ws->ClientHeight());
    EXPECT_EQ(ws->HPageSize(), a);
}

TEST_F(WorkspaceTest, SheetsOnGreyWithTheFrameRoundTheCurrentPage)
{
    // PageNo counts from 1 while PageRect takes an index from 0, hence the i + 1 in the comparison
    // below.
    for (int current : {1, 3}) {
        SCOPED_TRACE(current);
        ws->PageNo = current;
        Repaint();
        EXPECT_EQ(Pixel(2, 2), kWorkspaceGrey);
        for (int i = 0; i < 3; ++i) {
            // The layout is 480 high in a workspace of 600, so nothing is scrolled and the
            // rectangle can be used directly as client coordinates. Right and bottom lie just past
            // the sheet, so its black outline is at right - 1 and bottom - 1.
            const win::RECT r = ws->PageRect(i);
            EXPECT_EQ(Pixel(r.left, r.top + 20), kBlack) << i;
            EXPECT_EQ(Pixel(r.right - 1, r.top + 20), kBlack) << i;
            EXPECT_EQ(Pixel(r.left + 20, r.bottom - 1), kBlack) << i;
            EXPECT_EQ(Pixel(r.left + 20, r.top + 20), kWorkspaceWhite) << i;
            const bool framed = i + 1 == current;
            const win::COLORREF round = framed ? kFrame : kWorkspaceGrey;
            if (i != 1 && !(i == 0 && current == 2)) {
                EXPECT_EQ(Pixel(r.left - 1, r.top + 20), round) << i;
            }
            EXPECT_EQ(Pixel(r.left + 20, r.top - 1), round) << i;
            EXPECT_EQ(Pixel(r.right + 1, r.top + 20), round) << i;
            EXPECT_EQ(Pixel(r.left + 20, r.bottom + 1), round) << i;
        }
    }
    EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "Pages.DrawPage 2"), log.calls.end());
}

// The sheet's place is taken while pages are still set, so the same points are read in both
// states. Unlocking before the pages are removed makes sure that the second grey result comes from
// the missing pages alone.
TEST_F(WorkspaceTest, LockedOrWithoutPagesOnlyTheBackgroundShows)
{
    const win::RECT r = ws->PageRect(0);
    ws->Locked = true;
    Repaint();
    EXPECT_EQ(Pixel(r.left + 20, r.top + 20), kWorkspaceGrey);
    EXPECT_EQ(Pixel(r.left, r.top + 20), kWorkspaceGrey);
    ws->Locked = false;
    ws->SetPreviewPages(nullptr);
    Repaint();
    EXPECT_EQ(Pixel(r.left + 20, r.top + 20), kWorkspaceGrey);
}

TEST_F(WorkspaceTest, ThumbnailsShowTheirNumberWhiteOnGrey)
{
    ws->ThumbnailMode = true;
    Repaint();
    const win::RECT r = ws->PageRect(1);
    EXPECT_EQ(Pixel(r.left + 1, r.top + 1), kWorkspaceGrey) << "the blank before the number";
    // Counts white pixels in a small area at the sheet's corner instead of testing fixed points,
    // because the exact shape of the digits depends on the font.
    int white = 0;
    for (int y = r.top + 1; y < r.top + 14; ++y)
        for (int x = r.left + 1; x < r.left + 20; ++x)
            white += Pixel(x, y) == kWorkspaceWhite;
    EXPECT_GT(white, 0);
    EXPECT_EQ(Pixel(r.left + 60, r.top + 60), kWorkspaceWhite) << "the sheet itself";
}

TEST_F(WorkspaceTest, ScrollingToPagesMovesTheView)
{
    // Made only 200 high so that the layout of 480 no longer fits and there is something to
    // scroll.
    ws->SetBounds(0, 0, 350, 200);
    driver.Pump();
    ws->ScrollToPageTop(2);
    // The page's top is at 170 and a margin of 10 stays visible above it.
    EXPECT_EQ(ws->VPos(), 170 - 10);
    driver.Pump();
    const win::RECT r = ws->PageRect(2);
    // PageRect does not follow scrolling, so the position is subtracted: 170 - 160 puts the edge
    // at client row 10.
    EXPECT_EQ(Pixel(r.left + 20, r.top - ws->VPos()), kBlack) << "the sheet's top edge moved up";
    EXPECT_EQ(Pixel(r.left + 20, r.top - ws->VPos() + 20), kWorkspaceWhite);

    ws->ScrollToPagePosition(0, 0);
    EXPECT_EQ(ws->VPos(), 0);
    ws->ScrollToPagePosition(2, 50);  // no page object: no margin
    EXPECT_EQ(ws->VPos(), 170 - 10 + 50);
    ws->SetZoom(2);
    ws->ScrollToPagePosition(0, 25);
    // The offset inside the page is scaled by the zoom, 25 x 2 = 50, while the first page's top of
    // 10 and the margin of 10 cancel out.
    EXPECT_EQ(ws->VPos(), 0 + 50);

    ws->SuppressScroll = true;
    ws->ScrollToPageTop(2);
    // While SuppressScroll is set the request is ignored and the position from the previous step
    // stays.
    EXPECT_EQ(ws->VPos(), 50);
}

TEST_F(WorkspaceTest, SearchingFindsEachMatchOnThePageThenOnLaterPagesThenNothing)
{
    // "Subtotal" is there to show that a match may lie inside a word, and that its lower-case part
    // also satisfies the case-sensitive search.
    pages.words = {{0, 10, 20, "TOTAL"}, {0, 10, 80, "total 7"}, {1, 10, 20, "none"}, {2, 10, 20, "Subtotal"}};
    Repaint();
    const win::RECT sheet = ws->PageRect(0);
    // The column before each word on the first page: white until its hit inverts it.
    const auto before = [&](int y) { return Pixel(sheet.left + 10 - 1, sheet.top + y + 3); };
    ASSERT_EQ(before(20), kWorkspaceWhite);
    ASSERT_EQ(before(80), kWorkspaceWhite);

    struct Case {
        bool caseSensitive;
        std::vector<std::pair<int, int>> hits;  // page and top of each hit, in order
    };
    // The same words are searched twice; minding the case drops only "TOTAL" at 20.
    for (const Case& c : {Case{false, {{0, 20}, {0, 80}, {2, 20}}}, Case{true, {{0, 80}, {2, 20}}}}) {
        SCOPED_TRACE(c.caseSensitive);
        report::TrptSearchState& search = report::SearchState();
        // The search state is shared by the library and reached by reference, so it is reset as a
        // whole before each case. Together with SearchPage = 0 this starts the search from the
        // beginning.
        search = report::TrptSearchState{};
        search.Text = "total";
        search.CaseSensitive = c.caseSensitive;
        ws->SearchPage = 0;
        for (const auto& [page, top] : c.hits) {
            SCOPED_TRACE(testing::Message() << page << " " << top);
            // Each call continues from the previous hit: first further matches on the same page,
            // then later pages. Page 1 holds no match and is passed over.
            ws->SearchPages();
            driver.Pump();
            ASSERT_TRUE(search.Found);
            EXPECT_EQ(ws->SearchPage, page);
            // The rectangle starts at the left of the whole text, which is why "Subtotal" also
            // gives 10 although the match begins later in it.
            EXPECT_EQ(search.FoundRect.left, 10);
            EXPECT_EQ(search.FoundRect.top, top);
            // Only for the first page, since the two probe points lie on its sheet. The other word
            // must be white again, so at most one hit is highlighted at a time.
            if (page == 0) {
                EXPECT_EQ(before(top), kBlack) << "the hit's rows inverted";
                EXPECT_EQ(before(top == 20 ? 80 : 20), kWorkspaceWhite);
            }
        }
        ws->SearchPages();
        driver.Pump();
        EXPECT_FALSE(search.Found);
        // A search that has run out stands one past the last index, here the page count of 3.
        EXPECT_EQ(ws->SearchPage, 3);
        // The probe points assume an unscrolled view, so it is brought back to the top before they
        // are read.
        ws->SetVPos(0);
        driver.Pump();
        EXPECT_EQ(before(20), kWorkspaceWhite) << "nothing highlighted after the last";
        EXPECT_EQ(before(80), kWorkspaceWhite);
    }
}

// Adds a listener for the chosen page. It notes the page number and also the value of
// SuppressScroll during the event, because the flag is already cleared when the click has been
// handled.
class WorkspaceMouseTest : public WorkspaceTest {
protected:
    WorkspaceMouseTest()
    {
        ws->OnPageSelected = report::TrptPageSelectedEvent::Of<&WorkspaceMouseTest::PageSelected>(this);
    }
    void PageSelected(classes::TObject*, int pageNo)
    {
        selected.push_back(pageNo);
        suppressed.push_back(ws->SuppressScroll);
    }
    // A client point on page index (0-based).
    win::POINT On(int index)
    {
        // A point 30 pixels inside the sheet, turned from layout into client coordinates. With the
        // third page's top at 170 and the view scrolled to 160, y becomes 40.
        const win::RECT r = ws->PageRect(index);
        return win::POINT{r.left + 30 - ws->HPos(), r.top + 30 - ws->VPos()};
    }
    void ClickAt(win::POINT p, win::TestDriver::Button button = win::TestDriver::Button::Left)
    {
        driver.Click(ws->Handle(), button, p.x, p.y);
        driver.Pump();
    }

    std::vector<int> selected;
    std::vector<bool> suppressed;
};

TEST_F(WorkspaceMouseTest, AClickChoosesThePageAndTellsThePagesAndASecondSoonAfterIsADoubleClick)
{
    struct Case {
        int page;
        std::uint64_t wait;  // before the click
        bool doubleClick;
    };
    const std::uint64_t interval = win::GetDoubleClickTime();
    // Each wait counts from the click of the case before, so the order matters. One tick less than
    // the interval still makes a double click, the full interval does not, and the click 10 later
    // is single again because the pair before it was complete.
    const Case cases[] = {{1, 1000, false}, {1, interval - 1, true}, {1, 10, false}, {0, interval, false},
                          {0, interval + 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " after " << c.wait);
        driver.AdvanceBy(c.wait);
        pages.mouse.clear();
        selected.clear();
        ClickAt(On(c.page));
        // The event counts pages from 1, whereas the pages themselves are told an index from 0.
        ASSERT_EQ(selected, std::vector<int>{c.page + 1});
        // Scrolling is suppressed while the listener runs, so choosing a page by clicking it does
        // not move the view under the mouse; afterwards the flag is off again.
        EXPECT_TRUE(suppressed.back());
        EXPECT_FALSE(ws->SuppressScroll);
        ASSERT_FALSE(pages.mouse.empty());
        const auto& click = pages.mouse.back();
        EXPECT_EQ(click.page, c.page);
        EXPECT_TRUE(click.click);
        EXPECT_EQ(click.doubleClick, c.doubleClick);
    }
}

TEST_F(WorkspaceMouseTest, TheMouseOverAPageIsHandedToThePagesWhichChooseTheCursor)
{
    const win::POINT p = On(2);
    driver.MouseMove(ws->Handle(), p.x, p.y);
    driver.Pump();
    ASSERT_FALSE(pages.mouse.empty());
    EXPECT_EQ(pages.mouse.back().page, 2);
    EXPECT_FALSE(pages.mouse.back().click);
    EXPECT_EQ(ws->Cursor(), report::crHand);
    EXPECT_TRUE(selected.empty()) << "moving chooses nothing";
}

// Both flags are set anew in every case, so nothing carries over. A thumbnail or a right click
// still chooses the page but is not passed on as a click, and a locked view does neither.
TEST_F(WorkspaceMouseTest, ThumbnailsTheRightButtonAndTheLockedViewOnlyChooseOrDoNothing)
{
    struct Case {
        const char* what;
        bool thumbnails, locked;
        win::TestDriver::Button button;
        bool chosen, told;
    };
    const Case cases[] = {
        {"thumbnails", true, false, win::TestDriver::Button::Left, true, false},
        {"right button", false, false, win::TestDriver::Button::Right, true, false},
        {"locked", false, true, win::TestDriver::Button::Left, false, false},
        {"main", false, false, win::TestDriver::Button::Left, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ws->ThumbnailMode = c.thumbnails;
        ws->Locked = c.locked;
        pages.mouse.clear();
        selected.clear();
        ClickAt(On(2), c.button);
        EXPECT_EQ(!selected.empty(), c.chosen);
        // Looks for a click among the records instead of for an empty list, as plain mouse moves
        // may be recorded too.
        const bool told = std::any_of(pages.mouse.begin(), pages.mouse.end(), [](const auto& m) { return m.click; });
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(WorkspaceMouseTest, DraggingScrollsAndScrollingChoosesThePageAtTheTop)
{
    ws->SetBounds(0, 0, 350, 200);
    driver.Pump();
    // Dragging up from 150 to 40 moves the content by the same distance, so the view ends at 110.
    driver.MouseDown(ws->Handle(), win::TestDriver::Button::Left, 100, 150);
    driver.MouseMove(ws->Handle(), 100, 120);
    driver.MouseMove(ws->Handle(), 100, 40);
    driver.Pump();
    EXPECT_TRUE(ws->Dragging());
    EXPECT_EQ(ws->VPos(), 110);
    // The third page's top (170) is within a fifth of its height below 110.
    ASSERT_FALSE(selected.empty());
    // The distance is 170 - 110 = 60, and a fifth of the page's 300 is also 60.
    EXPECT_EQ(selected.back(), 3);
    driver.MouseUp(ws->Handle(), win::TestDriver::Button::Left, 100, 40);
    driver.Pump();
    EXPECT_FALSE(ws->Dragging());

    selected.clear();
    ws->SetVPos(0);
    // At position 0 both narrow pages have their top at 10, within a fifth of their heights (30
    // and 24), and the later one wins. The wide page at 170 is beyond its 60.
    EXPECT_EQ(selected, std::vector<int>{2}) << "the last page of the top row whose top is in reach";
}

}  // namespace

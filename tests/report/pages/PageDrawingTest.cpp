// Prepared pages on screen and paper, and the mouse over them: where views land, which margin a mirrored
// page takes, the paper as the clip, views kept off paper, and what a click on a view or a drill-down
// header does.

#include "platform/gdi/DeviceContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/services/Launcher.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/windows/rptWindows.h"
#include "tests/report/Paper.h"
#include "tests/report/PreparedPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using report::fr01cm;
using report_test::PreparedPagesTest;

// Draws prepared pages onto bitmaps and an in-memory printer and reads single pixels back, then
// sends mouse events to such pages to see what reaches the preview, the launcher and the event
// handlers. PageDrawingTest changes the source page, prepares it with PrepareAtTop, calls DrawPage
// and compares pixels whose places are computed with Round. PageMouseTest opens a recorded preview
// over three prepared pages; Mouse passes one event to HandlePageMouse, and Logged picks the
// resulting calls out of the shared log. Pages have to be prepared before they are drawn or
// clicked, and the log cleared between steps that are counted apart.
int Round(double value)
{
    return int(rtl::Round(value));
}

class PageDrawingTest : public PreparedPagesTest {
protected:
    // Pages whose data band is at the top of the printable area: the framed memo "Value" at its corner.
    void PrepareAtTop(int count)
    {
        // The prepared pages take their objects from the source page as they are added, so a test
        // has to change the memo or the margins before this call.
        report::TrptPreviewPages& pages = Pages();
        pages.BeginPreparation();
        pages.BeginPass();
        pages.AddSourcePage(page);
        for (int n = 1; n <= count; ++n)
            AddPreparedPage(n, 0);
        pages.EndPreparation();
    }
};

// At scale 1.25 and offset 7 the left edge is 7 + 1.25 * 37.7953 = 54.24, so column 53 must be
// white and column 54 black.
TEST_F(PageDrawingTest, AViewLandsAtTheOffsetPlusItsScaledPlace)
{
    PrepareAtTop(1);
    const struct {
        double scale;
        double offsetX, offsetY;
    } cases[] = {{1, 3, 4}, {1.25, 7, 2}, {0.5, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        report_test::Paper paper(900, 900);
        Pages().DrawPage(0, paper.Canvas(), c.scale, c.scale, c.offsetX, c.offsetY);
        // The page has 10 mm margins at the left and top; the memo's frame is black, one pixel wide at
        // these scales.
        const int left = Round(c.offsetX + c.scale * 10 * fr01cm);
        const int top = Round(c.offsetY + c.scale * 10 * fr01cm);
        const int middle = top + Round(10 * c.scale);
        EXPECT_EQ(paper.At(left - 1, middle), gui::clWhite);
        EXPECT_EQ(paper.At(left, middle), gui::clBlack);
        EXPECT_EQ(paper.At(left + Round(50 * c.scale), top - 1), gui::clWhite);
        EXPECT_EQ(paper.At(left + Round(50 * c.scale), top), gui::clBlack);
    }
}

// Index 0 is page number 1 and keeps the 10 mm left margin, so its frame is at column 38. Index 1
// is page number 2 and starts at the 20 mm right margin, where 75.59 rounds to column 76.
TEST_F(PageDrawingTest, AMirroredPageOfAnEvenNumberTakesTheRightMargin)
{
    page->MirrorMargins = true;
    PrepareAtTop(2);
    const struct {
        int index;
        double margin;
    } cases[] = {{0, 10}, {1, 20}};
    for (const auto& c : cases) {
        report_test::Paper paper(900, 900);
        Pages().DrawPage(c.index, paper.Canvas(), 1, 1, 0, 0);
        const int left = Round(c.margin * fr01cm);
        const int middle = Round(10 * fr01cm) + 10;
        EXPECT_EQ(paper.At(left - 1, middle), gui::clWhite) << c.index;
        EXPECT_EQ(paper.At(left, middle), gui::clBlack) << c.index;
        // The margins are the page's own again afterwards.
        EXPECT_EQ(Pages().GetPage(c.index)->LeftMargin(), 10);
    }
}

// The memo starts 700 past the 38 pixel margin and is 200 wide, so unclipped it would reach column
// 938. The bitmap is 1000 wide, so its own edge cannot be what stops the red.
TEST_F(PageDrawingTest, OnABitmapThePaperIsTheClip)
{
    value->SetColor(gui::clRed);
    value->SetLeft(700);
    value->SetWidth(200);
    PrepareAtTop(1);
    report_test::Paper paper(1000, 300);
    Pages().DrawPage(0, paper.Canvas(), 1, 1, 0, 0);
    // 210 mm is 793.7 pixels, rounded to 794; less one, column 793 is the first that must stay
    // white.
    const int paperRight = Round(210 * fr01cm) - 1;
    const int y = Round(10 * fr01cm) + 10;
    EXPECT_EQ(paper.At(paperRight - 1, y), gui::clRed);
    EXPECT_EQ(paper.At(paperRight, y), gui::clWhite);
    EXPECT_EQ(paper.At(paperRight + 50, y), gui::clWhite);
}

// The same point is checked on the bitmap first, because a memo that is never drawn at all would
// also leave the printed pixel white.
TEST_F(PageDrawingTest, AViewNotForPrintingIsShownButNotPrinted)
{
    value->SetColor(gui::clRed);
    value->SetPrintable(false);
    PrepareAtTop(1);
    report_test::Paper paper(900, 900);
    // Inside the memo, right of its text.
    const int x = Round(10 * fr01cm) + 90;
    const int y = Round(10 * fr01cm) + 15;
    Pages().DrawPage(0, paper.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(paper.At(x, y), gui::clRed);

    report_test::PrinterSheet sheet("Office");
    ASSERT_TRUE(sheet.Started());
    Pages().DrawPage(0, sheet.Canvas(), 1, 1, 0, 0);
    sheet.Finish();
    const win::MemoryPrintBackend::Page& printed = backend->Jobs().back().pages.back();
    EXPECT_EQ(printed.Pixel(x, y), 0xFFFFFFu);
    // The header's title beside it prints.
    int inked = 0;
    // Ink in this corner shows that the sheet was drawn on, so the white pixel above means a
    // skipped memo and not an empty page.
    for (int py = Round(10 * fr01cm); py < Round(10 * fr01cm) + 20; ++py)
        for (int px = Round(10 * fr01cm); px < Round(10 * fr01cm) + 60; ++px)
            inked += printed.Pixel(px, py) != 0xFFFFFFu;
    EXPECT_GT(inked, 0);
}

// The printing state is read inside Draw, where it must be set, and again after the exception has
// left DrawPage, where it must be cleared. The reset therefore has to happen on the way out of a
// throw as well.
TEST_F(PageDrawingTest, AViewWhoseDrawingFailsOnPaperIsNoLongerPrintingAfterwards)
{
    struct FailingView : report::TrptView {
        using TrptView::TrptView;
        bool printingWhileDrawn = false;
        void Draw(gui::TCanvas*, double, double, double, double) override
        {
            printingWhileDrawn = PrintingNow();
            throw rtl::Exception("out of ink");
        }
    };
    PrepareAtTop(1);
    // Held to the end of the test, so the page and the view added to it stay in memory while the
    // view is read after the throw.
    const report::TrptPageLease prepared = Pages().GetPage(0);
    auto* view = new FailingView(prepared.get());
    view->SetParent(prepared.get());
    view->SetBounds(0, 0, 50, 50);

    report_test::PrinterSheet sheet("Office");
    ASSERT_TRUE(sheet.Started());
    EXPECT_THROW(Pages().DrawPage(0, sheet.Canvas(), 1, 1, 0, 0), rtl::Exception);
    EXPECT_TRUE(view->printingWhileDrawn);
    EXPECT_FALSE(view->PrintingNow());
}

// A report with a preview window whose status texts, hints and page moves the log records, and a
// launcher that starts nothing.
class PageMouseTest : public PreparedPagesTest {
protected:
    // The factory has to be in place before ShowPreparedReport needs a window. The log is cleared
    // last, so calls made while opening and preparing do not count in the tests.
    PageMouseTest()
    {
        report::SetPreviewWindowFactory([this](report::TrptReport&) {
            return std::make_unique<report_test::FakePreviewWindow>(log);
        });
        report->PreviewOptions()->Modal = false;
        report->ShowPreparedReport();
        Prepare(3);
        log.calls.clear();
    }
    // Closes the window while the log it writes to still exists; log belongs to a base class and
    // is destroyed after this body.
    ~PageMouseTest() override
    {
        if (report->PreviewForm())
            report->PreviewForm()->Close();
    }

    // Gives the memo of the page in memory, not of the source page. The lease ends on return, so
    // the reference is good for as long as the page stays in the cache.
    report::TrptMemoView& PreparedValue(int index)
    {
        return *dynamic_cast<report::TrptMemoView*>(Pages().GetPage(index)->FindObject("Value"));
    }

    // The mouse over the memo "Value" of a page drawn at scale 1 without offset.
    gui::TCursor Mouse(int index, bool click, gui::TMouseButton button = gui::mbLeft, int dy = 0)
    {
        // Starting from crDefault shows whether anything under the mouse set a cursor. With dy 0
        // the point is (43, 83): 38 for the margin, 40 down to the memo's band, and 5 into the
        // memo. A dy of 400 is well below it.
        gui::TCursor cursor = gui::crDefault;
        Pages().HandlePageMouse(index, Round(10 * fr01cm) + 5, Round(10 * fr01cm) + 40 + 5 + dy, 1, 0, 0, click,
                                false, button, 0, cursor);
        return cursor;
    }

    std::vector<std::string> Logged(const std::string& prefix)
    {
        std::vector<std::string> found;
        std::copy_if(log.calls.begin(), log.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }

    win::RecordingLauncher launcher;
    win::ScopedLauncher launcherInstalled{launcher};
};

// The hover shows the hand and the address for each row, including those whose click does nothing.
// "#A2" leads to the anchor on page 2 at 40, and an unknown anchor to the start of page 1.
TEST_F(PageMouseTest, AClickedLinkMovesThePreviewOrOpensOnlyWebAndMailAddresses)
{
    const struct {
        const char* url;
        std::vector<std::string> preview;
        bool opened;
    } cases[] = {
        {"@3", {"Preview.PageNo 3"}, false},
        {"#A2", {"Preview.ScrollTo 2 40"}, false},
        {"#missing", {"Preview.ScrollTo 1 0"}, false},
        {"https://example.org/x", {}, true},
        {"mailto:engineer@example.org", {}, true},
        {"file:///etc/passwd", {}, false},
        {"calc.exe", {}, false},
        {"/usr/bin/xterm", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        log.calls.clear();
        launcher.Clear();
        PreparedValue(0).SetURL(c.url);
        EXPECT_EQ(Mouse(0, false), gui::crHandPoint);
        EXPECT_EQ(Logged("Window.Status " + std::string(c.url)).size(), 1u);
        Mouse(0, true);
        // Page moves and scrolls go into one list, so a link that causes both fails its row.
        std::vector<std::string> moves = Logged("Preview.PageNo");
        for (const std::string& scroll : Logged("Preview.ScrollTo"))
            moves.push_back(scroll);
        EXPECT_EQ(moves, c.preview);
        const auto& calls = launcher.Calls();
        if (c.opened) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].argv.back(), c.url);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

// The bar splits the hint: "Fan" goes to the preview's hint window and the longer text to the
// status line, after two empty texts.
TEST_F(PageMouseTest, AViewsHintAndCursorReachThePreview)
{
    report::TrptMemoView& memo = PreparedValue(1);
    memo.Hint = "Fan|Fan curve at full speed";
    memo.ShowHint = true;
    memo.SetCursor(gui::crCross);
    EXPECT_EQ(Mouse(1, false), gui::crCross);
    EXPECT_EQ(Logged("Window.Status "),
              (std::vector<std::string>{"Window.Status ", "Window.Status  (hint)",
                                        "Window.Status Fan curve at full speed (hint)"}));
    EXPECT_EQ(Logged("Preview.Hint"), (std::vector<std::string>{"Preview.Hint Fan"}));

    // Away from it the hint goes; with the preview's hints off it is neither shown nor hidden.
    log.calls.clear();
    Mouse(1, false, gui::mbLeft, 400);
    EXPECT_EQ(Logged("Preview.HideHint").size(), 1u);
    report->Preview()->UseReportHints = false;
    log.calls.clear();
    Mouse(1, false);
    Mouse(1, false, gui::mbLeft, 400);
    EXPECT_TRUE(Logged("Preview.H").empty());
}

// Click changes a memo's text and sets modified, which tells the pages to store and repaint the
// page. Other views are recorded and left unmodified.
struct ClickRecorder {
    std::vector<std::string> clicks;
    std::vector<std::string> overs;
    void Click(report::TrptView* view, gui::TMouseButton button, gui::TShiftState shift, bool& modified)
    {
        clicks.push_back(view->Name() + " " + std::to_string(button) + " " + std::to_string(shift));
        if (auto* memo = dynamic_cast<report::TrptMemoView*>(view)) {
            memo->SetText("clicked");
            modified = true;
        }
    }
    void Over(report::TrptView* view) { overs.push_back(view->Name()); }
};

TEST_F(PageMouseTest, AClickHandlerThatChangesAViewRewritesItsPage)
{
    ClickRecorder recorder;
    report->OnClickObject = rtl::MethodOf<&ClickRecorder::Click>(&recorder);
    report->OnMouseOverObject = rtl::MethodOf<&ClickRecorder::Over>(&recorder);
    Mouse(2, false);
    EXPECT_EQ(recorder.overs, (std::vector<std::string>{"Value"}));
    gui::TCursor cursor = gui::crDefault;
    // Called directly because Mouse passes no shift state; the point is the same as there.
    Pages().HandlePageMouse(2, Round(10 * fr01cm) + 5, Round(10 * fr01cm) + 45, 1, 0, 0, true, false, gui::mbRight,
                            gui::With(0, gui::ssShift), cursor);
    EXPECT_EQ(recorder.clicks, (std::vector<std::string>{"Value 1 1"}));
    EXPECT_EQ(Logged("Preview.Repaint").size(), 1u);
    EXPECT_EQ(PreparedValue(2).Text(), u"clicked\r\n");
    const std::string saved = Saved();
    EXPECT_NE(saved.find("<TrptReportPage"), std::string::npos);
}

TEST_F(PageMouseTest, AClickedPageStaysAliveWhileTheLinkBuildsAnotherInItsPlace)
{
    // One page in memory: following the link to page 3 builds it, which pushes the clicked page out of
    // the cache while its click is still being handled.
    report->PreviewOptions()->PagesInCache = 1;
    auto& preview = dynamic_cast<report_test::FakePreview&>(*report->Preview());
    // Runs while the link is being followed: page 3 is index 2, and fetching it takes the one
    // place in the cache.
    preview.scrolled = [this](int pageNo) { Pages().GetPage(pageNo - 1); };
    ClickRecorder recorder;
    report->OnClickObject = rtl::MethodOf<&ClickRecorder::Click>(&recorder);
    PreparedValue(0).SetURL("#a3");
    Mouse(0, true);
    EXPECT_EQ(Logged("Preview.ScrollTo"), (std::vector<std::string>{"Preview.ScrollTo 3 40"}));
    EXPECT_EQ(recorder.clicks, (std::vector<std::string>{"Value 0 0"}));
    // Page 1 has to be fetched again here, so the text shows that the handler's change was stored
    // and not just made on the page in memory.
    EXPECT_EQ(PreparedValue(0).Text(), u"clicked\r\n");
}

// A left click adds the group's name and ThroughCounter, "GroupHeader1.3", to the engine's list,
// and the next left click removes it. The right click between them changes nothing, so the
// rebuilds counted are 1, 1 and 2.
TEST_F(PageMouseTest, ADrillDownHeaderTogglesItsGroupAndRebuilds)
{
    auto* group = new report::TrptGroupHeader(page);
    group->SetName("GroupHeader1");
    group->DrillDown = true;
    group->SetBounds(0, 0, 300, 30);
    // Drops the pages made in the constructor, which were prepared before the group was on the
    // source page.
    Pages().Clear();
    report::TrptPreviewPages& pages = Pages();
    pages.BeginPreparation();
    pages.BeginPass();
    pages.AddSourcePage(page);
    pages.AddPage(page);
    group->ThroughCounter = 3;
    group->SetTop(100);
    pages.AddObject(group);
    pages.EndPreparation();
    log.calls.clear();

    const int x = Round(10 * fr01cm) + 5;
    const int y = Round(10 * fr01cm) + 105;
    const struct {
        gui::TMouseButton button;
        std::vector<std::string> keys;
    } clicks[] = {{gui::mbLeft, {"GroupHeader1.3"}}, {gui::mbRight, {"GroupHeader1.3"}}, {gui::mbLeft, {}}};
    int rebuilds = 0;
    for (const auto& c : clicks) {
        gui::TCursor cursor = gui::crDefault;
        pages.HandlePageMouse(0, x, y, 1, 0, 0, true, false, c.button, 0, cursor);
        EXPECT_EQ(cursor, gui::crHandPoint);
        std::vector<std::string> keys;
        for (int i = 0; i < report->EngineList().Count(); ++i)
            keys.push_back(report->EngineList().Strings(i));
        EXPECT_EQ(keys, c.keys);
        rebuilds += c.button == gui::mbLeft;
        EXPECT_EQ(int(Logged("Preview.Rebuild").size()), rebuilds);
    }
}

// Three pages exist, so index 3 is the first past the end.
TEST_F(PageMouseTest, NothingHappensOffThePagesOrWhileTheEngineRuns)
{
    PreparedValue(0).SetURL("@2");
    for (const int index : {-1, 3, 100}) {
        EXPECT_EQ(Mouse(index, true), gui::crDefault);
        report_test::Paper paper(100, 100);
        Pages().DrawPage(index, paper.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(paper.Painted(), 0);
    }
    // Clicks from within the run, on a link that would move the preview at rest. The empty log at
    // the end covers this click and those off the pages.
    engine->run = [this](report_test::FakeEngine&) {
        Mouse(0, true);
        return true;
    };
    engine->Run();
    EXPECT_TRUE(Logged("Preview.PageNo").empty());
}

}  // namespace

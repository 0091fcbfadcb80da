// The preview control over a report prepared by the library's own engine: page numbers and zoom within
// their bounds, zoom modes, wheel and keys, the outline tree, the search, the page commands refused
// while the report prepares, deleting and rebuilding, the locked view, failures that leave the preview
// usable, and the report's published Preview.

#include "report/preview/rptPreview.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/Errors.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TextForm.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/Splitter.h"
#include "platform/gui/controls/TreeView.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Method.h"
#include "platform/win/Input.h"
#include "report/model/rptBand.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/preview/rptPreviewPageSettings.h"
#include "report/preview/rptPrintDialog.h"
#include "report/preview/rptPreviewWorkspace.h"
#include "tests/report/FlowReport.h"
#include "tests/report/RecordingExportFilter.h"
#include "tests/report/ReportWindows.h"
#include "tests/report/TemplateSupport.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using report::TrptPreview;

constexpr int kRows = report_test::FlowReport::kRows;
constexpr win::COLORREF kGrey = win::RGB(128, 128, 128);
constexpr win::COLORREF kWhite = win::RGB(255, 255, 255);

class PreviewTest : public report_test::ReportWindowTest {
protected:
    explicit PreviewTest(std::vector<win::MemoryPrintBackend::Printer> printers = {})
        : ReportWindowTest(std::move(printers))
    {
        form.SetBounds(0, 0, 800, 600);
        preview = new TrptPreview(&form);
        preview->SetParent(&form);
        preview->SetAlign(gui::alClient);
        form.Show();
        driver.Pump();
        report->SetPreview(preview);
        report->ShowPreparedReport();
    }

    void SetUp() override
    {
        ASSERT_TRUE(flow.loaded);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        driver.Pump();
        ASSERT_EQ(preview->PageCount(), 5);
    }

    report::TrptPreviewWorkspace& Workspace() { return *preview->Workspace(); }
    win::COLORREF Pixel(int x, int y) { return win::TestDriver::PixelAt(Workspace().Handle(), x, y); }
    void Repaint()
    {
        Workspace().Invalidate();
        driver.Pump();
    }
    void Key(win::UINT vk, bool ctrl = false)
    {
        preview->SetFocus();
        if (ctrl)
            driver.KeyDown(win::VK_CONTROL);
        driver.PressKey(vk);
        if (ctrl)
            driver.KeyUp(win::VK_CONTROL);
        driver.Pump();
    }

    report_test::FlowReport flow;
    std::unique_ptr<report::TrptReport>& report = flow.report;
    gui::TForm form{nullptr};
    TrptPreview* preview = nullptr;
};

TEST_F(PreviewTest, TheZoomStaysWithinItsBounds)
{
    struct Case {
        double set, zoom;
    };
    for (const Case& c : {Case{0.1, 0.25}, Case{1.5, 1.5}, Case{0.25, 0.25}, Case{1e6, 20}, Case{-3, 0.25}}) {
        SCOPED_TRACE(c.set);
        preview->SetZoomMode(report::zmPageWidth);
        preview->SetZoom(c.set);
        EXPECT_EQ(preview->Zoom(), c.zoom);
        EXPECT_EQ(preview->ZoomMode(), report::zmDefault);
        EXPECT_EQ(Workspace().Zoom(), c.zoom);
    }
}

TEST_F(PreviewTest, TheWheelZoomsWithTheZoomKeyAndScrollsWithout)
{
    struct Case {
        double from;
        int delta;
        double zoom;
    };
    for (const Case& c : {Case{0.35, -120, 0.3}, Case{1, 120, 1.1}, Case{1, -120, 0.9}, Case{0.3, -120, 0.3}}) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.delta);
        preview->SetZoom(c.from);
        preview->WheelScroll(c.delta, false, true);
        EXPECT_NEAR(preview->Zoom(), c.zoom, 1e-12);
    }
    preview->SetZoom(1);
    Workspace().SetVPos(100);
    preview->WheelScroll(-120, false, false);
    EXPECT_EQ(Workspace().VPos(), 120);
    preview->WheelScroll(120, false, false);
    EXPECT_EQ(Workspace().VPos(), 100);
}

TEST_F(PreviewTest, ThePageNumberStaysWithinThePages)
{
    struct Case {
        int set, shown;
    };
    std::vector<int> told;
    struct Listener {
        std::vector<int>* told;
        void Changed(TrptPreview*, int pageNo) { told->push_back(pageNo); }
    } listener{&told};
    preview->OnPageChanged = report::TrptPageChangedEvent::Of<&Listener::Changed>(&listener);
    for (const Case& c : {Case{0, 1}, Case{99, 5}, Case{3, 3}, Case{-7, 1}}) {
        SCOPED_TRACE(c.set);
        told.clear();
        preview->SetPageNo(c.set);
        EXPECT_EQ(preview->PageNo(), c.shown);
        EXPECT_EQ(Workspace().PageNo, c.shown);
        EXPECT_EQ(told, std::vector<int>{c.shown});
    }
    preview->ClearPreview();
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(preview->PageNo(), 0);
}

TEST_F(PreviewTest, ZoomModesFollowTheWorkspaceAndThePage)
{
    const win::POINT page = report->PreviewPages()->GetPageSize(0);
    const int s = win::GetSystemMetrics(win::SM_CXVSCROLL);
    preview->SetZoomMode(report::zmPageWidth);
    EXPECT_DOUBLE_EQ(preview->Zoom(), double(Workspace().Width() - s - 26) / page.x);
    preview->SetZoomMode(report::zmWholePage);
    // A4 is taller than the window is wide in proportion: the height decides.
    ASSERT_GE(double(page.y) / preview->ClientHeight(), double(page.x) / preview->ClientWidth());
    EXPECT_DOUBLE_EQ(preview->Zoom(), double(Workspace().ClientHeight() - 26) / page.y);
    // Pages are laid out at the zoom: the first page is as wide as the zoom makes it.
    const win::RECT r = Workspace().PageRect(0);
    EXPECT_EQ(r.right - r.left, rtl::Round(preview->Zoom() * page.x));
}

// The whole page shows, with the workspace's grey gap below it as above, in the room the scroll bars and
// border leave: it once ran to the bottom of the workspace, its gap under the horizontal bar.
TEST_F(PreviewTest, TheWholePageShowsWithTheGapBelowIt)
{
    for (const int height : {600, 451}) {
        SCOPED_TRACE(height);
        form.SetBounds(0, 0, 800, height);
        preview->SetZoomMode(report::zmWholePage);
        Repaint();
        EXPECT_EQ(Workspace().VPos(), 0);
        const win::RECT page = Workspace().PageRect(0);
        const int centre = (page.left + page.right) / 2;
        EXPECT_EQ(Pixel(centre, page.top - 4), kGrey);
        // The page's bottom line, then the gap of 10 pixels (the frame of the current page in its first two)
        // before the next page.
        ASSERT_LE(page.bottom + 10, Workspace().ClientHeight());
        EXPECT_NE(Pixel(centre, page.bottom - 1), kGrey);
        for (int y = page.bottom + 3; y < page.bottom + 10; ++y)
            EXPECT_EQ(Pixel(centre, y), kGrey) << "row " << y;
    }
}

// A window narrower or lower than the margins leaves the fitting modes no room for a page: the pages
// still get a size, so the scroll ranges stay ranges and the view stays at their start.
TEST_F(PreviewTest, AWindowSmallerThanTheMarginsKeepsThePagesAndTheRangesPositive)
{
    struct Case {
        report::TrptZoomMode mode;
        int width, height;
    };
    const Case cases[] = {
        {report::zmPageWidth, 30, 400}, {report::zmPageWidth, 1, 1},   {report::zmWholePage, 400, 20},
        {report::zmWholePage, 20, 400}, {report::zmWholePage, 1, 1},   {report::zmDefault, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.width << "x" << c.height);
        form.SetBounds(0, 0, 800, 600);
        preview->SetZoomMode(c.mode);
        form.SetClientWidth(c.width);
        form.SetClientHeight(c.height);
        driver.Pump();
        EXPECT_GT(preview->Zoom(), 0);
        const win::RECT first = Workspace().PageRect(0);
        EXPECT_GT(first.right - first.left, 0);
        EXPECT_GT(first.bottom - first.top, 0);
        EXPECT_GT(Workspace().VExtent(), 0);
        EXPECT_GT(Workspace().HExtent(), 0);
        Workspace().SetVPos(-5);
        EXPECT_EQ(Workspace().VPos(), 0);
    }
}

TEST_F(PreviewTest, KeysMoveTheViewAndThePages)
{
    preview->SetZoom(1);
    struct Case {
        win::UINT key;
        bool ctrl;
        int dv, dh, page;  // page 0: unchanged
    };
    const Case cases[] = {
        {win::VK_DOWN, false, 8, 0, 0},    {win::VK_UP, false, -8, 0, 0},   {win::VK_RIGHT, false, 0, 8, 0},
        {win::VK_LEFT, false, 0, -8, 0},   {win::VK_NEXT, false, 300, 0, 0}, {win::VK_PRIOR, false, -300, 0, 0},
        {win::VK_NEXT, true, 0, 0, 3},     {win::VK_PRIOR, true, 0, 0, 1},   {win::VK_END, false, 0, 0, 5},
        {win::VK_HOME, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.ctrl);
        preview->SetPageNo(2);
        // Away from the ends of both ranges.
        Workspace().SetVPos(Workspace().VPos() + 400);
        Workspace().SetHPos(20);
        const int v = Workspace().VPos(), h = Workspace().HPos();
        Key(c.key, c.ctrl);
        if (c.page != 0) {
            EXPECT_EQ(preview->PageNo(), c.page);
        } else {
            EXPECT_EQ(Workspace().VPos(), v + c.dv);
            EXPECT_EQ(Workspace().HPos(), h + c.dh);
            EXPECT_EQ(preview->PageNo(), 2);
        }
    }
}

TEST_F(PreviewTest, TheOutlineTreeMirrorsTheOutlineAndAClickScrollsToTheItem)
{
    report::TrptCustomOutline& outline = *report->PreviewPages()->Outline();
    outline.LevelRoot();
    gui::TTreeNodes& nodes = *preview->OutlineTree()->Items();
    ASSERT_EQ(nodes.Count(), outline.GetItemCount());
    ASSERT_EQ(nodes.Count(), kRows);
    for (int i = 0; i < kRows; i += 37) {
        SCOPED_TRACE(i);
        std::string text;
        int page = -1, top = -1;
        outline.ReadItem(i, text, page, top);
        const gui::TTreeNode& node = *nodes.Item(i);
        EXPECT_EQ(node.Text(), std::to_string(i + 1));
        EXPECT_EQ(node.Text(), text);
        EXPECT_EQ(node.ImageIndex(), page + 1);
        EXPECT_EQ(node.StateIndex(), top);
    }

    preview->SetOutlineVisible(true);
    driver.Pump();
    EXPECT_TRUE(preview->OutlineTree()->Visible());
    EXPECT_TRUE(preview->Splitter()->Visible());
    EXPECT_FALSE(preview->ThumbnailWorkspace()->Visible());
    // The item of row 100 is on page 3, at its band's top.
    gui::TTreeNode& node = *nodes.Item(99);
    ASSERT_EQ(node.ImageIndex(), 3);
    Workspace().ScrollToPagePosition(node.ImageIndex() - 1, node.StateIndex());
    const int expected = Workspace().VPos();
    preview->FirstPage();
    ASSERT_NE(Workspace().VPos(), expected);
    node.MakeVisible();
    driver.Pump();
    const win::RECT row = node.DisplayRect(true);
    driver.Click(preview->OutlineTree()->Handle(), win::TestDriver::Button::Left, (row.left + row.right) / 2,
                 (row.top + row.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(Workspace().VPos(), expected);
}

// A report that made no outline entries does not leave the pane empty: one line says so, and a click on
// it leaves the view where it was.
TEST_F(PreviewTest, AReportWithoutOutlineEntriesSaysSoInThePane)
{
    auto* band = dynamic_cast<report::TrptBand*>(report->FindObject("MasterData1"));
    ASSERT_NE(band, nullptr);
    band->OutlineText.clear();
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    driver.Pump();
    gui::TTreeNodes& nodes = *preview->OutlineTree()->Items();
    ASSERT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes.Item(0)->Text(), "This report has no outline entries");

    preview->SetOutlineVisible(true);
    preview->LastPage();
    driver.Pump();
    const int position = Workspace().VPos();
    const win::RECT row = nodes.Item(0)->DisplayRect(true);
    driver.Click(preview->OutlineTree()->Handle(), win::TestDriver::Button::Left, (row.left + row.right) / 2,
                 (row.top + row.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(Workspace().VPos(), position);
}

TEST_F(PreviewTest, ThumbnailsAndOutlineExcludeEachOther)
{
    preview->SetOutlineVisible(true);
    preview->SetThumbnailVisible(true);
    EXPECT_FALSE(preview->OutlineVisible());
    EXPECT_FALSE(preview->OutlineTree()->Visible());
    EXPECT_TRUE(preview->ThumbnailWorkspace()->Visible());
    EXPECT_EQ(preview->ThumbnailWorkspace()->PageList().Count(), 5);
    EXPECT_EQ(preview->ThumbnailWorkspace()->Zoom(), 0.1);
    preview->SetThumbnailVisible(false);
    EXPECT_FALSE(preview->Splitter()->Visible());
}

TEST_F(PreviewTest, FindNextDoesNothingBeforeFindTextOrAfterALayoutChange)
{
    report::TrptSearchState& state = report::SearchState();
    preview->FindNext();
    EXPECT_FALSE(state.Found);

    Then([&] {
        driver.TypeText("120");
        driver.Pump();
        driver.PressKey(win::VK_RETURN);
    });
    preview->FindText();
    EXPECT_TRUE(preview->FindNextAllowed());
    ASSERT_TRUE(state.Found);
    // The row holding 120 is on page 3.
    EXPECT_EQ(preview->PageNo(), 3);
    const int first = state.LastFoundRecord;

    preview->FindNext();
    ASSERT_TRUE(state.Found);
    EXPECT_NE(state.LastFoundRecord, first) << "the next hit";

    preview->SetZoom(1.5);
    EXPECT_FALSE(preview->FindNextAllowed());
    const int afterZoom = state.LastFoundRecord;
    preview->FindNext();
    EXPECT_EQ(state.LastFoundRecord, afterZoom);
    EXPECT_FALSE(state.Found);
}

// A search once kept the page it drew last and read it again after the pages changed: after deleting the
// page of a hit, Find from the current page found the hit that was gone and missed what is there now.
TEST_F(PreviewTest, FindReadsThePagesAsTheyAreAfterAChange)
{
    report::TrptSearchState& state = report::SearchState();
    const auto find = [&](const std::string& text) {
        Then([&] {
            driver.TypeText(text);
            driver.Pump();
            driver.PressKey(win::VK_RETURN);
        });
        preview->FindText();
    };
    // flow.xml prints 48 rows a page: page 3 holds 97 to 144.
    find("120");
    ASSERT_TRUE(state.Found);
    ASSERT_EQ(preview->PageNo(), 3);
    preview->DeleteCurrentPage();
    ASSERT_EQ(preview->PageNo(), 3);
    const std::size_t shown = Messages().size();
    find("120");
    EXPECT_FALSE(state.Found) << "the row went with its page";
    EXPECT_EQ(Messages().size(), shown + 1) << "the user is told";
    find("150");
    EXPECT_TRUE(state.Found);
    EXPECT_EQ(state.FoundPage, 2) << "page 3 now holds the rows from 145";
    EXPECT_EQ(preview->PageNo(), 3);
}

// The thumbnails show the hit on its own page, not on the first.
TEST_F(PreviewTest, TheThumbnailsShowTheHitOnItsPage)
{
    preview->SetThumbnailVisible(true);
    report::TrptPreviewWorkspace& thumbnails = *preview->ThumbnailWorkspace();
    const auto pixels = [&](int index) {
        thumbnails.Invalidate();
        driver.Pump();
        const win::RECT r = thumbnails.PageRect(index);
        std::vector<win::COLORREF> seen;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                seen.push_back(win::TestDriver::PixelAt(thumbnails.Handle(), x - thumbnails.HPos(), y - thumbnails.VPos()));
        return seen;
    };
    thumbnails.SetVPos(0);
    const std::vector<win::COLORREF> first = pixels(0), third = pixels(2);
    Then([&] {
        driver.TypeText("120");
        driver.Pump();
        driver.PressKey(win::VK_RETURN);
    });
    preview->FindText();
    ASSERT_TRUE(report::SearchState().Found);
    thumbnails.SetVPos(0);
    EXPECT_TRUE(pixels(0) == first) << "no hit on page 1";
    EXPECT_FALSE(pixels(2) == third) << "the hit on page 3";
}

TEST_F(PreviewTest, PageCommandsDoNothingWhileTheReportPrepares)
{
    testsupport::ScratchFolder folder;
    report_test::RecordingExportFilter filter(nullptr);
    int pagesWhilePreparing = -1;
    int pageCalls = 0;
    struct Progress {
        std::function<void()> act;
        void Step(report::TrptReport*, report::TrptProgressType, int) { act(); }
    } progress;
    progress.act = [&] {
        if (++pageCalls != 2)
            return;
        ASSERT_TRUE(preview->Running());
        pagesWhilePreparing = preview->PageCount();
        preview->PrintPages();
        preview->SaveToFile(folder.Path("saved.fp3"));
        preview->LoadFromFile(folder.Path("saved.fp3"));
        preview->ExportPages(&filter);
        preview->AddEmptyPage();
        preview->DeleteCurrentPage();
        preview->ClearPreview();
        EXPECT_EQ(preview->PageCount(), pagesWhilePreparing);
    };
    report->OnProgress = report::TrptProgressEvent::Of<&Progress::Step>(&progress);
    ASSERT_TRUE(report->PrepareReport());
    EXPECT_GE(pagesWhilePreparing, 1);
    EXPECT_FALSE(preview->Running());
    EXPECT_EQ(folder.EntryCount(), 0u);
    EXPECT_TRUE(filter.calls.empty());
    EXPECT_EQ(backend->Jobs().size(), 0u);
    EXPECT_EQ(preview->PageCount(), 5);
}

TEST_F(PreviewTest, PagesAppearAsTheyArePreparedAndThumbnailsWhenPreparationEnds)
{
    preview->SetThumbnailVisible(true);
    struct Seen {
        int pages, laidOut, thumbnails;
        bool running;
    };
    std::vector<Seen> seen;
    struct Progress {
        std::function<void()> act;
        void Step(report::TrptReport*, report::TrptProgressType, int) { act(); }
    } progress;
    // The report tells its listener before the preview: what the preview laid out is the pages before.
    progress.act = [&] {
        seen.push_back({preview->PageCount(), Workspace().PageList().Count(),
                        preview->ThumbnailWorkspace()->PageList().Count(), preview->Running()});
    };
    report->OnProgress = report::TrptProgressEvent::Of<&Progress::Step>(&progress);
    ASSERT_TRUE(report->PrepareReport());
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen[i].running);
        EXPECT_EQ(seen[i].laidOut, int(i));
        EXPECT_EQ(seen[i].thumbnails, 0);
    }
    EXPECT_FALSE(preview->Running());
    EXPECT_EQ(preview->ThumbnailWorkspace()->PageList().Count(), 5);
    EXPECT_EQ(Workspace().PageList().Count(), 5);
    // The virtual clock stood still between the first two pages: the fastest interval.
    EXPECT_EQ(preview->ProgressInterval(), 50);
}

TEST_F(PreviewTest, DeletingTheCurrentLastButOnePageShowsThePageBefore)
{
    preview->SetPageNo(4);
    preview->DeleteCurrentPage();
    EXPECT_EQ(preview->PageCount(), 4);
    EXPECT_EQ(preview->PageNo(), 3);
    EXPECT_EQ(Workspace().PageList().Count(), 4);
    preview->SetPageNo(2);
    preview->DeleteCurrentPage();
    EXPECT_EQ(preview->PageNo(), 2);
}

TEST_F(PreviewTest, LockedOnlyTheBackgroundShows)
{
    preview->SetZoom(0.5);
    Repaint();
    const win::RECT r = Workspace().PageRect(0);
    const win::POINT inside{r.left + 20 - Workspace().HPos(), r.top + 20 - Workspace().VPos()};
    EXPECT_EQ(Pixel(inside.x, inside.y), kWhite);
    preview->LockPreview();
    Repaint();
    EXPECT_EQ(Pixel(inside.x, inside.y), kGrey);
    preview->UnlockPreview();
    Repaint();
    EXPECT_EQ(Pixel(inside.x, inside.y), kWhite);
}

TEST_F(PreviewTest, RebuildingKeepsThePageThatStillExists)
{
    preview->SetPageNo(3);
    preview->RebuildReport();
    EXPECT_EQ(preview->PageNo(), 3);
    EXPECT_EQ(preview->PageCount(), 5);
    EXPECT_FALSE(preview->Locked());
    EXPECT_FALSE(preview->Refreshing());
    EXPECT_FALSE(Workspace().Locked);
}

TEST_F(PreviewTest, ADamagedPreparedReportShowsTheLoadersMessageAndLeavesAnEmptyPreview)
{
    testsupport::ScratchFolder folder;
    folder.WriteFile("damaged.fp3", "<?xml version=\"1.0\"?><preparedreport><previewpages><page0 ");
    preview->LoadFromFile(folder.Path("damaged.fp3"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(Messages().front().empty());
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_FALSE(preview->Locked());
    EXPECT_FALSE(preview->MessagePanel()->Visible());
    // Still usable: the report prepares into it again.
    ASSERT_TRUE(report->PrepareReport());
    EXPECT_EQ(preview->PageCount(), 5);
}

TEST_F(PreviewTest, PageSettingsTurnTheCurrentPageOrEveryPage)
{
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        ASSERT_TRUE(report->PrepareReport());
        preview->SetPageNo(2);
        bool shown = false;
        Then([&] {
            auto* settings = dynamic_cast<report::TrptPageSettingsForm*>(gui::Screen()->ActiveForm());
            shown = settings != nullptr;
            if (!settings)
                return;
            ClickOn(*settings->LandscapeRB);
            if (all)
                ClickOn(*settings->ApplyToAllRB);
            ClickOn(*settings->OKB);
        });
        preview->PageSetupDialog();
        ASSERT_TRUE(shown);
        const win::POINT first = report->PreviewPages()->GetPageSize(0);
        const win::POINT second = report->PreviewPages()->GetPageSize(1);
        EXPECT_GT(second.x, second.y) << "the current page turned";
        EXPECT_EQ(first.x > first.y, all) << "the others only when applied to all";
        EXPECT_FALSE(preview->Locked());
        const win::RECT shownSecond = Workspace().PageRect(1);
        EXPECT_EQ(shownSecond.right - shownSecond.left, rtl::Round(preview->Zoom() * second.x)) << "laid out again";
    }
}

TEST_F(PreviewTest, AFailingCommandTellsWhyAndLeavesThePreviewUsable)
{
    testsupport::ScratchFolder folder;
    report_test::RecordingExportFilter filter(nullptr);
    filter.onObject = [](report::TrptComponent&, int) { throw rtl::Exception("The disk is full"); };
    struct Case {
        const char* command;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"save into a read-only folder", [&] { preview->SaveToFile(folder.Path("saved.fp3")); }},
        {"export", [&] { preview->ExportPages(&filter); }},
    };
    testsupport::ReadOnlyFolder readOnly(folder.Folder());
    if (!readOnly.Made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    // The export reports its failure as the report's errors, which then show.
    report->EngineOptions()->NewSilentMode = report::simMessageBoxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t before = Messages().size();
        c.run();
        EXPECT_EQ(Messages().size(), before + 1) << "the user is told";
        EXPECT_FALSE(preview->Locked());
        EXPECT_FALSE(Workspace().Locked);
        EXPECT_FALSE(preview->MessagePanel()->Visible());
        EXPECT_EQ(preview->PageCount(), 5);
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
}

// A click on the pages is the preview's click, and a double click its double click, as for an application
// that placed the preview on its own window; the thumbnails only choose pages.
TEST_F(PreviewTest, ClicksOnThePagesAreThePreviewsOwn)
{
    struct Counter {
        int clicks = 0, doubleClicks = 0;
        void Click(classes::TObject*) { ++clicks; }
        void DblClick(classes::TObject*) { ++doubleClicks; }
    } counter;
    preview->OnClick = classes::TNotifyEvent::Of<&Counter::Click>(&counter);
    preview->OnDblClick = classes::TNotifyEvent::Of<&Counter::DblClick>(&counter);
    preview->SetZoom(0.5);
    Repaint();
    const win::RECT page = Workspace().PageRect(0);
    const int x = (page.left + page.right) / 2 - Workspace().HPos();
    const int y = page.top + 40 - Workspace().VPos();
    driver.MouseDown(Workspace().Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_EQ(counter.clicks, 0) << "the click comes with the release";
    driver.MouseUp(Workspace().Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_EQ(counter.clicks, 1);
    driver.Click(Workspace().Handle(), win::TestDriver::Button::Left, x, y);
    driver.Pump();
    EXPECT_EQ(counter.doubleClicks, 1);

    preview->SetThumbnailVisible(true);
    report::TrptPreviewWorkspace& thumbnails = *preview->ThumbnailWorkspace();
    const win::RECT second = thumbnails.PageRect(1);
    const int clicks = counter.clicks;
    clock.Advance(5000);
    driver.Click(thumbnails.Handle(), win::TestDriver::Button::Left, (second.left + second.right) / 2,
                 (second.top + second.bottom) / 2 - thumbnails.VPos());
    driver.Pump();
    EXPECT_EQ(preview->PageNo(), 2);
    EXPECT_EQ(counter.clicks, clicks);
}

// An application's window with a preview placed on it, whose stored data binds the preview's events to the
// window's handlers.
class TPagesWindow : public gui::TForm {
public:
    using gui::TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TPagesWindow", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TPagesWindow>(c).Method<&TPagesWindow::PreviewPageChanged>("PreviewPageChanged");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void PreviewPageChanged(TrptPreview*, int pageNo) { told.push_back(pageNo); }
    std::vector<int> told;
};

// Applications bind the page changes in their stored windows, through the published OnPageChanged: the
// window's handler hears of each page the user turns to.
TEST_F(PreviewTest, AStoredWindowBindsOnPageChanged)
{
    TPagesWindow window(nullptr);
    rtl::TStringStream stored(classes::ObjectTextToBinary("object Pages: TPagesWindow\n"
                                                          "  Width = 800\n"
                                                          "  Height = 600\n"
                                                          "  object Preview1: TrptPreview\n"
                                                          "    Align = alClient\n"
                                                          "    OnPageChanged = PreviewPageChanged\n"
                                                          "  end\n"
                                                          "end\n"));
    classes::TReader(stored).ReadRootComponent(&window);
    auto* placed = dynamic_cast<TrptPreview*>(window.FindComponent("Preview1"));
    ASSERT_NE(placed, nullptr);
    window.Show();
    driver.Pump();
    report->SetPreview(placed);
    report->ShowPreparedReport();
    driver.Pump();
    ASSERT_EQ(placed->PageCount(), 5);
    window.told.clear();
    placed->SetFocus();
    driver.KeyDown(win::VK_CONTROL);
    driver.PressKey(win::VK_NEXT);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    EXPECT_EQ(placed->PageNo(), 2);
    EXPECT_EQ(window.told, std::vector<int>{2});
    // The event's type is named as the handlers' type is.
    const classes::TPropInfo* property = TrptPreview::StaticClass().FindProperty("OnPageChanged");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->type->TypeName(), "TrptPageChangedEvent");
}

TEST_F(PreviewTest, TheReportPublishesItsPreviewControlAndForgetsItWhenItGoes)
{
    const classes::TPropTarget property = classes::FindPropPath(*report, "Preview");
    ASSERT_NE(property.prop, nullptr);
    report->SetPreview(nullptr);
    classes::SetObjectProp(*report, *property.prop, preview);
    EXPECT_EQ(report->Preview(), preview);
    EXPECT_EQ(classes::GetObjectProp(*report, *property.prop), preview);
    delete preview;
    preview = nullptr;
    EXPECT_EQ(report->Preview(), nullptr);
    EXPECT_EQ(classes::GetObjectProp(*report, *property.prop), nullptr);
}

// The report publishes its preview control with the preview's class: another control is refused and the
// report keeps its preview.
TEST_F(PreviewTest, TheReportsPreviewPropertyTakesOnlyAPreviewControl)
{
    const classes::TPropTarget property = classes::FindPropPath(*report, "Preview");
    ASSERT_NE(property.prop, nullptr);
    EXPECT_EQ(property.prop->type->TypeName(), "TrptPreview");
    classes::SetObjectProp(*report, *property.prop, preview);
    gui::TPanel panel(nullptr);
    EXPECT_THROW(classes::SetObjectProp(*report, *property.prop, &panel), classes::EPropertyError);
    EXPECT_EQ(report->Preview(), preview);
}

// A report owned elsewhere than its preview's window once wrote the preview into its templates: every
// run's reload then looked for "Form1.Preview1" and reported it missing.
TEST_F(PreviewTest, TheAttachedPreviewIsNoPartOfTheTemplate)
{
    form.SetName("Form1");
    preview->SetName("Preview1");
    report::TrptReport titled(nullptr);
    auto* page = new report::TrptReportPage(&titled);
    page->SetParent(&titled);
    page->SetName("Page1");
    auto* title = new report::TrptReportTitle(page);
    title->SetParent(page);
    title->SetName("Title1");
    title->SetHeight(40);
    // The run saves the report and reads it back afterwards.
    titled.EngineOptions()->DestroyForms = true;
    titled.EngineOptions()->NewSilentMode = report::simMessageBoxes;
    titled.SetPreview(preview);
    EXPECT_EQ(report->Preview(), nullptr) << "the preview shows one report";
    const std::size_t shown = Messages().size();
    ASSERT_TRUE(titled.PrepareReport());
    EXPECT_EQ(titled.Errors().Text(), "");
    EXPECT_EQ(Messages().size(), shown) << Messages().back();
    EXPECT_EQ(titled.Preview(), preview);
    EXPECT_EQ(preview->PageCount(), 1);

    const std::string saved = report_test::SavedTemplate(titled);
    EXPECT_EQ(saved.find(" Preview="), std::string::npos) << saved;
    EXPECT_EQ(titled.Preview(), preview);
    report_test::LoadTemplate(titled, saved);
    EXPECT_EQ(titled.Errors().Text(), "");
    EXPECT_EQ(titled.Preview(), preview) << "the preview stays attached across a load";
}

// A template written while templates still named the attached preview names it by its window: it loads
// without "Missing Form1.Preview1" at its first load, and the report keeps the preview the application
// attached, or none.
TEST_F(PreviewTest, AnOldTemplateThatNamesAPreviewLoadsWithoutMissingIt)
{
    const std::string old = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport Preview=\"Form1.Preview1\">"
                            "<TrptReportPage Name=\"Page1\"/></TrptReport>";
    for (const bool attached : {true, false}) {
        SCOPED_TRACE(attached ? "a preview attached" : "no preview");
        auto loading = report_test::SilentReport();
        if (attached)
            loading->SetPreview(preview);
        report_test::LoadTemplate(*loading, old);
        EXPECT_EQ(loading->Errors().Text(), "");
        EXPECT_NE(loading->FindObject("Page1"), nullptr);
        EXPECT_EQ(loading->Preview(), attached ? preview : nullptr);
        loading->SetPreview(nullptr);
    }
}

// The page number in the header of each page the report says it prints.
struct PrintedHeaders {
    std::vector<std::string> headers;
    void Page(report::TrptReportPage* page, int)
    {
        for (report::TrptComponent* object : page->AllObjects())
            if (auto* memo = dynamic_cast<report::TrptMemoView*>(object); memo && memo->Name() == "PageNumber")
                headers.push_back(rtl::WideToAnsi(memo->Text()).substr(0, 6));
    }
};

class PrintingPreviewTest : public PreviewTest {
protected:
    PrintingPreviewTest() : PreviewTest({win::MemoryPrintBackend::MakePrinter("Office", {50, 50}, {report_test::A4()})}) {}

    // Prints through the print dialog with "Current page" chosen.
    std::vector<std::string> PrintCurrentPage()
    {
        PrintedHeaders printed;
        report->OnPrintPage = rtl::MethodOf<&PrintedHeaders::Page>(&printed);
        report->PrintOptions()->ShowDialog = true;
        Then([&] {
            auto* dialog = dynamic_cast<report::TrptPrintDialog*>(gui::Screen()->ActiveForm());
            ASSERT_NE(dialog, nullptr);
            ClickOn(*dialog->CurPageRB);
            ClickOn(*dialog->OkB);
        });
        EXPECT_TRUE(report->Print()) << report->Errors().Text();
        report->OnPrintPage = {};
        return printed.headers;
    }
};

// An application that places a preview of its own prints and exports "Current page" from its own
// commands: the page is the one the user turned to in the preview, by its keys, each time; it printed
// nothing and said it had, and after a print from the preview kept that print's page.
TEST_F(PrintingPreviewTest, CurrentPageIsThePageTheUserTurnedTo)
{
    Key(win::VK_NEXT, true);
    Key(win::VK_NEXT, true);
    ASSERT_EQ(preview->PageNo(), 3);
    EXPECT_EQ(PrintCurrentPage(), std::vector<std::string>{"Page 3"});
    Key(win::VK_END);
    EXPECT_EQ(PrintCurrentPage(), std::vector<std::string>{"Page 5"});

    report_test::RecordingExportFilter filter(nullptr);
    filter.SetShowDialog(false);
    filter.CurrentPageOnly = true;
    for (const auto& [key, index] : {std::pair{win::VK_HOME, 0}, {win::VK_NEXT, 1}}) {
        Key(key, key == win::VK_NEXT);
        filter.pages.clear();
        EXPECT_TRUE(report->Export(&filter)) << report->Errors().Text();
        EXPECT_EQ(filter.pages, std::vector<int>{index});
    }
}

TEST_F(PreviewTest, APreviewWhoseReportGoesIsLeftEmpty)
{
    report.reset();
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(Workspace().PreviewPages(), nullptr);
    EXPECT_EQ(preview->OutlineTree()->Items()->Count(), 0);
    Repaint();
    EXPECT_EQ(Pixel(5, 5), kGrey);
}

}  // namespace

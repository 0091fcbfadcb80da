// Prepared pages driven through an export filter: which pages, in which calls, with which objects; the
// page background, suppressed headers and footers, memos completed as printed; refusals, failures and a
// cancel, each ending as a caller must be able to tell.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Method.h"
#include "platform/services/DialogService.h"
#include "report/model/rptEngineOptions.h"
#include "tests/report/PreparedPages.h"
#include "tests/report/RecordingExportFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using report_test::RecordingExportFilter;

// Runs five prepared pages through the report's Export with a filter that records what it is
// given, and compares the record with the options set. ExportRunTest prepares the pages in its
// constructor; a test then sets options on filter, may hook onObject to inspect an object, throw
// or cancel, and calls Export. The filter's record grows from one export to the next, so a test
// that exports again clears the part it compares. Dialogs go to a scripted service, whose list
// shows which messages a user would have seen.
constexpr int kPages = 5;

class ExportRunTest : public report_test::PreparedPagesTest {
protected:
    ExportRunTest()
    {
        // Margins of 10 mm on both sides leave 190 of the paper's 210 mm, the width the background
        // is checked against.
        page->SetRightMargin(10);
        report::TrptPreviewPages& pages = Pages();
        pages.BeginPreparation();
        pages.BeginPass();
        pages.AddSourcePage(page);
        for (int n = 1; n <= kPages; ++n) {
            pages.AddPage(page);
            pages.AddObject(header);
            // Page 2 stores the placeholder itself, which can be completed once the number of
            // pages is known. The text is set before the band is added, since the memo goes along
            // with its band.
            value->SetText(n == 2 ? "[TotalPages#] pages" : "Row " + std::to_string(n));
            pages.AddObject(band);
            pages.AddObject(footer);
        }
        pages.EndPreparation();
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
    }

    bool Export() { return report->Export(&filter); }

    // Per page begun, the names of the objects passed.
    std::vector<std::vector<std::string>> Names() const
    {
        std::vector<std::vector<std::string>> names;
        for (const auto& objects : filter.objects) {
            // The page's list is added before its objects are looked at, so a page without objects
            // keeps its place in the result.
            names.emplace_back();
            for (const auto& object : objects)
                names.back().push_back(object.name);
        }
        return names;
    }

    // Declared ahead of the scope that installs it, so it is destroyed after that scope has ended.
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service{dialogs};
    RecordingExportFilter filter{nullptr};
};

// Pages go out in document order whatever the order of the list: "5,1" gives indexes 0 and 4. A
// range is cut at the last page, and "7" chooses nothing yet still counts as a successful export.
TEST_F(ExportRunTest, ThePageListChoosesThePages)
{
    struct Case {
        const char* pageNumbers;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4}},      {"2-3", {1, 2}},        {"5,1", {0, 4}}, {" 4 - ", {3, 4}},
        {"1-99999999", {0, 1, 2, 3, 4}}, {"7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageNumbers);
        filter.pages.clear();
        filter.PageNumbers = c.pageNumbers;
        EXPECT_TRUE(Export());
        EXPECT_EQ(filter.pages, c.pages);
    }
}

// The list counts pages from 1 and the calls count from 0, so "2-3" gives BeginPage 1 and 2. Views
// follow the band they stand on.
TEST_F(ExportRunTest, CallsComeInTheirOrderEachPageWithItsBackgroundFirst)
{
    filter.PageNumbers = "2-3";
    ASSERT_TRUE(Export());
    const std::vector<std::string> expected = {
        "BeginExport",
        "BeginPage 1", "ExportObject _pagebackground", "ExportObject PageHeader1", "ExportObject Title",
        "ExportObject MasterData1", "ExportObject Value", "ExportObject Rule", "ExportObject Logo",
        "ExportObject PageFooter1", "EndPage 1",
        "BeginPage 2", "ExportObject _pagebackground", "ExportObject PageHeader1", "ExportObject Title",
        "ExportObject MasterData1", "ExportObject Value", "ExportObject Rule", "ExportObject Logo",
        "ExportObject PageFooter1", "EndPage 2",
        "EndExport",
    };
    EXPECT_EQ(filter.calls, expected);
    for (const auto& objects : filter.objects) {
        const RecordingExportFilter::ExportedObject& background = objects.front();
        EXPECT_EQ(background.className, "TrptPictureView");
        EXPECT_NEAR(background.left, 37.7953, 1e-9);
        EXPECT_NEAR(background.top, 37.7953, 1e-9);
        EXPECT_NEAR(background.width, 190 * 3.77953, 1e-9);
        EXPECT_NEAR(background.height, 277 * 3.77953, 1e-9);
    }
    EXPECT_EQ(filter.Report, report.get());
}

// Index 1 is page number 2, so its background starts at the right margin, 25 mm or 94.49, instead
// of 37.80. The width stays at 175 mm, as both margins are taken off either way.
TEST_F(ExportRunTest, MirroredMarginsPlaceOddIndexesByTheirRightMargin)
{
    page->SetRightMargin(25);
    page->MirrorMargins = true;
    report::TrptPreviewPages& pages = Pages();
    // The constructor's pages were prepared with the old margins, so they are made anew from the
    // changed source page.
    pages.Clear();
    pages.AddSourcePage(page);
    for (int n = 0; n < 2; ++n) {
        pages.AddPage(page);
        pages.AddObject(band);
    }
    ASSERT_TRUE(Export());
    ASSERT_EQ(filter.objects.size(), 2u);
    EXPECT_NEAR(filter.objects[0].front().left, 10 * 3.77953, 1e-9);
    EXPECT_NEAR(filter.objects[1].front().left, 25 * 3.77953, 1e-9);
    EXPECT_NEAR(filter.objects[1].front().width, (210 - 35) * 3.77953, 1e-9);
}

// Title stands on the header band and has to disappear with it. Of the five pages, index 0 keeps
// the header and index 4 the footer.
TEST_F(ExportRunTest, SuppressedHeadersAndFootersShowOnlyOnTheFirstAndLastPage)
{
    filter.SuppressPageHeadersFooters = true;
    ASSERT_TRUE(Export());
    const std::vector<std::vector<std::string>> names = Names();
    ASSERT_EQ(names.size(), std::size_t(kPages));
    for (int i = 0; i < kPages; ++i) {
        SCOPED_TRACE(i);
        const auto has = [&](const char* name) {
            return std::find(names[i].begin(), names[i].end(), name) != names[i].end();
        };
        EXPECT_EQ(has("PageHeader1"), i == 0);
        EXPECT_EQ(has("Title"), i == 0);
        EXPECT_EQ(has("PageFooter1"), i == kPages - 1);
        EXPECT_TRUE(has("MasterData1"));
    }
}

// The text is read inside the call, as the filter sees it: page 2 stores "[TotalPages#] pages" and
// has to arrive as "5 pages".
TEST_F(ExportRunTest, MemosGoOutAsTheyWouldPrint)
{
    std::vector<std::string> texts;
    filter.onObject = [&](report::TrptComponent& obj, int) {
        if (auto* memo = dynamic_cast<report::TrptMemoView*>(&obj); memo && memo->Name() == "Value")
            texts.push_back(rtl::WideToAnsi(memo->Text()));
    };
    ASSERT_TRUE(Export());
    ASSERT_EQ(texts.size(), std::size_t(kPages));
    EXPECT_EQ(texts[1], "5 pages\r\n");
}

TEST_F(ExportRunTest, AnActiveHighlightGivesItsFontAndAnAutomaticWidthIsMeasured)
{
    // The lease is held through the export, so the page whose memo is changed here stays in memory
    // until it goes out.
    const report::TrptPageLease second = Pages().GetPage(1);
    ASSERT_NE(second, nullptr);
    auto* memo = dynamic_cast<report::TrptMemoView*>(second->FindObject("Value"));
    ASSERT_NE(memo, nullptr);
    memo->Highlight()->Active = true;
    memo->Highlight()->Font()->SetColor(gui::clRed);
    memo->AutoWidth = true;
    // The text's width on a screen bitmap at scale 1, measured apart from the memo.
    gui::TBitmap bitmap;
    bitmap.SetSize(1, 1);
    // Measured with the highlight's font, since an active highlight makes that the font the memo
    // goes out with.
    bitmap.Canvas()->Font()->Assign(memo->Highlight()->Font());
    const int textWidth = bitmap.Canvas()->TextWidth("5 pages");
    gui::TColor color = gui::clNone;
    double width = 0;
    filter.onObject = [&](report::TrptComponent& obj, int) {
        if (auto* exported = dynamic_cast<report::TrptMemoView*>(&obj); exported && exported->Name() == "Value") {
            color = exported->Font()->Color();
            width = exported->Width();
        }
    };
    filter.PageNumbers = "2";
    ASSERT_TRUE(Export());
    EXPECT_EQ(color, gui::clRed);
    EXPECT_GE(width, textWidth);
    EXPECT_LE(width, textWidth + 8) << "no more than the gaps beside the text";
}

// PreviewPageNo counts from 1, so 4 exports index 3. The preview is locked once, and its release
// has to be the last call logged.
TEST_F(ExportRunTest, TheCurrentPageIsThePreviewsOrTheFirst)
{
    filter.CurrentPageOnly = true;
    ASSERT_TRUE(Export());
    EXPECT_EQ(filter.pages, std::vector<int>{0}) << "no preview: the first page";

    report_test::FakePreview preview(log);
    report->SetPreview(&preview);
    Pages().PreviewPageNo = 4;
    filter.pages.clear();
    log.calls.clear();
    ASSERT_TRUE(Export());
    EXPECT_EQ(filter.pages, std::vector<int>{3});
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Preview.Lock"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Preview.Unlock"), 1);
    EXPECT_EQ(log.calls.back(), "Preview.Unlock");
    // The preview is a local, so the report must let go of it before it is destroyed.
    report->SetPreview(nullptr);
}

// When BeginExport declines, neither a page nor EndExport follows, and the false result is all the
// caller gets.
TEST_F(ExportRunTest, AFilterThatDeclinesToStartExportsNothingAndTheExportFails)
{
    filter.beginExport = false;
    EXPECT_FALSE(Export());
    EXPECT_EQ(filter.calls, std::vector<std::string>{"BeginExport"});
    EXPECT_TRUE(report->Errors().Count() == 0);
    EXPECT_TRUE(dialogs.Asked().empty()) << "the filter reports its own failures";
}

// The settings window comes before BeginExport, so a result of 2 leaves the filter unstarted. With
// 1 the same filter goes through a full export.
TEST_F(ExportRunTest, ACancelledSettingsWindowExportsNothing)
{
    filter.SetShowDialog(true);
    filter.settingsResult = 2;
    EXPECT_FALSE(Export());
    EXPECT_EQ(filter.calls, std::vector<std::string>{"ShowSettingsDialog"});
    filter.settingsResult = 1;
    filter.calls.clear();
    EXPECT_TRUE(Export());
    EXPECT_EQ(filter.calls.front(), "ShowSettingsDialog");
    EXPECT_EQ(filter.calls.back(), "EndExport");
}

// The throw comes in the middle of index 1. EndPage and EndExport still have to follow, so that a
// filter can close what it opened, and indexes 2 to 4 are not begun.
TEST_F(ExportRunTest, AFailingObjectEndsItsPageAndTheExportAndIsReported)
{
    filter.onObject = [](report::TrptComponent& obj, int pageIndex) {
        if (pageIndex == 1 && obj.Name() == "Value")
            throw rtl::EWriteError("The disk is full");
    };
    EXPECT_FALSE(Export());
    ASSERT_GE(filter.calls.size(), 3u);
    EXPECT_EQ(filter.calls[filter.calls.size() - 2], "EndPage 1");
    EXPECT_EQ(filter.calls.back(), "EndExport");
    EXPECT_EQ(filter.pages, (std::vector<int>{0, 1}));
    EXPECT_GE(report->Errors().IndexOf("The disk is full"), 0);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "The following error(s) have occured:\r\nThe disk is full\r\n");
}

// The list is read before the filter starts, so a bad one leaves no calls. Errors are cleared for
// each list but dialogs are not: four lists give four messages, the last one for "0".
TEST_F(ExportRunTest, APageListThatDoesNotReadFailsTheExportInsteadOfEndingTheProgram)
{
    for (const char* pageNumbers : {"1,,3", "x", "2-y", "0"}) {
        SCOPED_TRACE(pageNumbers);
        report->Errors().Clear();
        filter.calls.clear();
        filter.PageNumbers = pageNumbers;
        // Starts as true, so an export that throws and leaves it unset fails the next check too.
        bool result = true;
        EXPECT_NO_THROW(result = Export());
        EXPECT_FALSE(result);
        EXPECT_TRUE(filter.calls.empty()) << "the filter was not started";
        EXPECT_EQ(report->Errors().Count(), 1);
    }
    EXPECT_EQ(dialogs.Asked().size(), 4u);
    EXPECT_NE(dialogs.Asked().back().text.find("There is no page 0"), std::string::npos) << dialogs.Asked().back().text;
    // Kept silently when the report asks for it.
    report->EngineOptions()->NewSilentMode = report::simSilent;
    // PageNumbers is still "0", so this export fails as the last one did, but the number of
    // dialogs stays at four.
    EXPECT_FALSE(Export());
    EXPECT_EQ(dialogs.Asked().size(), 4u);
}

// The cancel arrives with the last object of index 0. No further page is begun, and Export still
// returns true, unlike after an error.
TEST_F(ExportRunTest, ACancelAfterTheFirstPageStillEndsTheExport)
{
    filter.onObject = [this](report::TrptComponent& obj, int pageIndex) {
        if (pageIndex == 0 && obj.Name() == "PageFooter1")
            report->SetTerminated(true);
    };
    EXPECT_TRUE(Export());
    EXPECT_EQ(filter.pages, std::vector<int>{0});
    EXPECT_EQ(filter.calls.back(), "EndExport");
}

// The report's progress events as lines.
struct Progress {
    std::vector<std::string> lines;
    void Start(report::TrptReport*, report::TrptProgressType type, int) { lines.push_back("start " + std::to_string(type)); }
    void Step(report::TrptReport*, report::TrptProgressType type, int value)
    {
        lines.push_back(std::to_string(type) + " " + std::to_string(value));
    }
    void Stop(report::TrptReport*, report::TrptProgressType type, int) { lines.push_back("stop " + std::to_string(type)); }
};

// The step values are the numbers of the pages exported, 2 and 4, and not a running count of 1 and
// 2. The 1 in each line is the progress type.
TEST_F(ExportRunTest, ProgressIsShownPerPage)
{
    filter.SetShowProgress(true);
    Progress progress;
    report->OnProgressStart = rtl::MethodOf<&Progress::Start>(&progress);
    report->OnProgress = rtl::MethodOf<&Progress::Step>(&progress);
    report->OnProgressStop = rtl::MethodOf<&Progress::Stop>(&progress);
    filter.PageNumbers = "2,4";
    ASSERT_TRUE(Export());
    const std::vector<std::string> expected = {"start 1", "1 2", "1 4", "stop 1"};
    EXPECT_EQ(progress.lines, expected);
}

}  // namespace

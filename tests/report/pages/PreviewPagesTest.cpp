// The prepared pages a run leaves: pages stored against their source pages, rebuilt as objects, the
// file they are saved as and loaded from, anchors, logical page numbers, passes and the page cache.

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/rptOutline.h"
#include "tests/report/PreparedPages.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using report::TrptXMLDocument;
using report::TrptXMLItem;
using report_test::PreparedPagesTest;

// Most tests run a small preparation with Prepare and then look at the store from two sides: as
// XML, by parsing what Saved() returns into a separate document, and as objects, by rebuilding
// pages with GetPage. Load puts saved text back, so both views can be compared before and after;
// the helpers here turn pages and outlines into strings for that. A preparation goes
// BeginPreparation, BeginPass, AddSourcePage, then the pages, then EndPreparation. WorkPage is the
// index, from 0, of the page being written, and adding pages or objects depends on it.
std::unique_ptr<TrptXMLDocument> Parse(const std::string& text)
{
    auto document = std::make_unique<TrptXMLDocument>();
    // The stream ends with this function, so the document must have read all it needs when
    // LoadFromStream returns.
    rtl::TStringStream stream(text);
    document->LoadFromStream(stream);
    return document;
}

std::vector<std::string> ChildNames(const TrptXMLItem& item)
{
    std::vector<std::string> names;
    for (int i = 0; i < item.Count(); ++i)
        names.push_back(item.Items(i).Name());
    return names;
}

// The result refers into the document, which has to outlive it. A temporary document serves only
// within the one expression that uses it.
TrptXMLItem& Child(TrptXMLDocument& document, const std::string& name)
{
    const int index = document.Root().IndexOf(name);
    EXPECT_GE(index, 0) << name;
    return document.Root().Items(index);
}

// Every object of a rebuilt page, as its class and every stored attribute.
std::vector<std::string> PageObjects(report::TrptReportPage& page)
{
    std::vector<std::string> objects;
    for (report::TrptComponent* obj : page.AllObjects()) {
        report::TrptXMLSerializer serializer(nullptr);
        objects.push_back(serializer.GetObjectXML(obj));
    }
    return objects;
}

std::vector<std::vector<std::string>> AllPages(report::TrptPreviewPages& pages)
{
    std::vector<std::vector<std::string>> all;
    for (int i = 0; i < pages.GetPageCount(); ++i) {
        // The lease is let go after each page; the strings made from it do not depend on the page
        // any more. A missing page gets an entry of its own, so positions in the list still match
        // page indexes.
        const report::TrptPageLease page = pages.GetPage(i);
        all.push_back(page ? PageObjects(*page) : std::vector<std::string>{"no page"});
    }
    return all;
}

// The outline as lines: depth, text, page and top.
std::vector<std::string> OutlineLines(report::TrptCustomOutline& outline)
{
    std::vector<std::string> lines;
    // A lambda cannot name itself, so it is handed to itself as a parameter. The return type is
    // written out because the recursive call needs it before the body is complete.
    auto walk = [&](auto& self, int depth) -> void {
        for (int i = 0; i < outline.GetItemCount(); ++i) {
            std::string text;
            // Preset to -1, so a value that ReadItem did not supply stands out in the line.
            int page = -1, top = -1;
            outline.ReadItem(i, text, page, top);
            lines.push_back(std::to_string(depth) + " " + text + " " + std::to_string(page) + " " + std::to_string(top));
            // The outline has one current level, and GetItemCount and ReadItem work on it. Each
            // EnterItem therefore needs its LevelUp, or the loop would go on counting in the child
            // level.
            outline.EnterItem(i);
            self(self, depth + 1);
            outline.LevelUp();
        }
    };
    // An earlier caller may have left the outline at a deeper level.
    outline.LevelRoot();
    walk(walk, 0);
    return lines;
}

TEST_F(PreparedPagesTest, PagesHoldOnlyWhatDiffersFromTheirSourcePage)
{
    Prepare(5);
    report::TrptPreviewPages& pages = Pages();
    ASSERT_EQ(pages.GetPageCount(), 5);
    // Five prepared pages share a single source page; each stores just its differences from it.
    EXPECT_EQ(pages.SourcePages().size(), 1u);

    // The first memo of the report is m1; bands are b; the line and picture take their own letters.
    EXPECT_EQ(title->AliasName(), "m1");
    EXPECT_EQ(value->AliasName(), "m2");
    EXPECT_EQ(header->AliasName(), "b1");
    EXPECT_EQ(band->AliasName(), "b2");
    EXPECT_EQ(rule->AliasName(), "l1");
    EXPECT_EQ(logo->AliasName(), "p1");
    // An alias stands for the source page's name, a dot and the object's name there.
    EXPECT_EQ(pages.Dictionary().GetSourceName("m2"), "Page0.Value");

    const std::string text = Saved();
    const auto document = Parse(text);
    TrptXMLItem& third = Child(*document, "previewpages").Items(2);
    // The element name gives the source page, not the position: the third prepared page is page0
    // as well.
    EXPECT_EQ(third.Name(), "page0");
    // The band keeps its top always; the memo only its text; the picture its cache number.
    EXPECT_EQ(ChildNames(third), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(third.Items(1).Prop("t"), "40");
    EXPECT_EQ(ChildNames(third.Items(1)), (std::vector<std::string>{"m2", "l1", "p1"}));
    EXPECT_EQ(third.Items(1).Items(0).Text(), "u=\"Row 3\"");
    EXPECT_EQ(third.Items(1).Items(2).Prop("ImageIndex"), "1");

    const report::TrptPageLease rebuilt = pages.GetPage(2);
    ASSERT_NE(rebuilt, nullptr);
    auto* memo = dynamic_cast<report::TrptMemoView*>(rebuilt->FindObject("Value"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text(), u"Row 3\r\n");
    EXPECT_EQ(memo->Parent()->Top(), 40);
    // The stored memo holds nothing but its text, so the frame has to come from the source page.
    EXPECT_EQ(memo->Frame()->Typ, 15);
    auto* picture = dynamic_cast<report::TrptPictureView*>(rebuilt->FindObject("Logo"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(report_test::SavedPicture(*picture), report_test::SavedPicture(*logo));
}

TEST_F(PreparedPagesTest, SavingWritesTheDocumentThatLoadsBackTheSame)
{
    Prepare(5);
    report->PreviewOptions()->OutlineVisible = true;
    // Quotes and an ampersand in the name show that attribute values are escaped on saving and
    // turned back on loading.
    report->ReportOptions()->Name = "Fan \"A\" & pump";
    const std::string text = Saved();

    const auto document = Parse(text);
    EXPECT_EQ(ChildNames(document->Root()),
              (std::vector<std::string>{"logicalpagenumbers", "outline", "previewpages", "anchors", "report",
                                        "sourcepages", "dictionary", "picturecache"}));
    TrptXMLItem& pagesItem = Child(*document, "previewpages");
    std::vector<bool> marked;
    for (std::size_t at = text.find("<page0"); at != std::string::npos; at = text.find("<page0", at + 1))
        marked.push_back(text.compare(text.find('>', at) - 6, 6, "ld=\"0\"") == 0);
    EXPECT_EQ(pagesItem.Count(), 5);
    EXPECT_EQ(Child(*document, "report").Items(0).Name(), "TrptReport");
    EXPECT_EQ(Child(*document, "report").Items(0).Text(),
              "DotMatrixReport=\"0\" PreviewOptions.OutlineVisible=\"1\" PreviewOptions.OutlineWidth=\"120\" "
              "ReportOptions.Name=\"Fan &#34;A&#34; &#38; pump\"");
    EXPECT_EQ(ChildNames(Child(*document, "dictionary")),
              (std::vector<std::string>{"b1", "b2", "b3", "b4", "l1", "m1", "m2", "p1"}));
    // An outside parser reads the text from standard input, so the check does not rest on this
    // program's own reader. The tool xmllint must be installed where the tests run.
    EXPECT_EQ(testsupport::RunTool({"xmllint", "--noout", "-"}, text).exitCode, 0);

    // Both snapshots are taken before Load replaces the contents of the store.
    const auto pagesBefore = AllPages(Pages());
    const auto outlineBefore = OutlineLines(Outline());
    // Pages count from 0 here: the Rows entry is nested under Page 3, which has index 2, and
    // points at top 40, where the band lies.
    EXPECT_EQ(outlineBefore, (std::vector<std::string>{"0 Page 1 0 0", "0 Page 2 1 0", "0 Page 3 2 0",
                                                       "1 Rows 2 40", "0 Page 4 3 0", "0 Page 5 4 0"}));

    // The options are changed first, so that finding the old values after Load proves they came
    // from the text.
    report->PreviewOptions()->OutlineVisible = false;
    report->ReportOptions()->Name.clear();
    Load(text);
    EXPECT_EQ(AllPages(Pages()), pagesBefore);
    EXPECT_EQ(OutlineLines(Outline()), outlineBefore);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Pages().GetAnchorPage("a" + std::to_string(n)), n);
    EXPECT_TRUE(report->PreviewOptions()->OutlineVisible);
    EXPECT_EQ(report->ReportOptions()->Name, "Fan \"A\" & pump");
    // Saved again, the same document.
    EXPECT_EQ(Saved(), text);
}

TEST_F(PreparedPagesTest, AnEditedPageIsStoredWhole)
{
    Prepare(3);
    const report::TrptPageLease second = Pages().GetPage(1);
    ASSERT_NE(second, nullptr);
    // This changes the rebuilt page alone; the store learns of it through ModifyPage.
    dynamic_cast<report::TrptMemoView*>(second->FindObject("Value"))->SetText("edited");
    Pages().ModifyPage(1, second.get());

    const std::string text = Saved();
    const auto document = Parse(text);
    // The edited page is stored under its class name instead of a source page's name, because it
    // no longer leans on one.
    EXPECT_EQ(ChildNames(Child(*document, "previewpages")),
              (std::vector<std::string>{"page0", "TrptReportPage", "page0"}));
    Load(text);
    const report::TrptPageLease loaded = Pages().GetPage(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(loaded->FindObject("Value"))->Text(), u"edited\r\n");
    // The page's own settings are stored with it too, not just its objects.
    EXPECT_EQ(loaded->LeftMargin(), 10);
}

TEST_F(PreparedPagesTest, LogicalPageNumbersRestartWithEachGroup)
{
    report::TrptPreviewPages& pages = Pages();
    pages.BeginPreparation();
    pages.BeginPass();
    pages.AddSourcePage(page);
    // Two groups of three pages: each group's pages learn its total when it closes.
    std::vector<std::pair<int, int>> seen;
    for (int group = 0; group < 2; ++group) {
        for (int n = 1; n <= 3; ++n) {
            // While a group is open its total is still 0. ResetLogicalPageNumber then writes the
            // total, 3, to the pages of the group and lets the next page start at 1.
            AddPreparedPage(n);
            seen.emplace_back(pages.GetLogicalPageNo(), pages.GetLogicalTotalPages());
        }
        pages.ResetLogicalPageNumber();
    }
    pages.EndPreparation();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {1, 0}, {2, 0}, {3, 0}}));
    const auto document = Parse(Saved());
    std::vector<std::string> numbers;
    const TrptXMLItem& logical = Child(*document, "logicalpagenumbers");
    for (int i = 0; i < logical.Count(); ++i)
        numbers.push_back(logical.Items(i).Prop("n") + "/" + logical.Items(i).Prop("t"));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1/3", "2/3", "3/3", "1/3", "2/3", "3/3"}));

    // The final pass of a two-pass run reads what the first pass wrote.
    report->EngineOptions()->DoublePass = true;
    // Index 4 is the fifth page, the second of the second group, hence page 2 of 3.
    pages.WorkPage = 4;
    EXPECT_EQ(pages.GetLogicalPageNo(), 2);
    EXPECT_EQ(pages.GetLogicalTotalPages(), 3);
    // In the final pass this must move on without adding an entry, so the count stays at six.
    pages.IncLogicalPageNumber();
    EXPECT_EQ(Child(*Parse(Saved()), "logicalpagenumbers").Count(), 6);
}

TEST_F(PreparedPagesTest, AnchorsAreFoundWhateverTheirCase)
{
    Prepare(3);
    report::TrptPreviewPages& pages = Pages();
    // An anchor that is unknown or empty gives page 1, so a result of 1 alone does not prove that
    // an anchor was found.
    const struct {
        const char* text;
        int page;
    } cases[] = {{"a2", 2}, {"A3", 3}, {"missing", 1}, {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pages.GetAnchorPage(c.text), c.page) << c.text;
    // The mark is the index of the last anchor: three anchors give 2.
    EXPECT_EQ(pages.GetAnchorMark(), 2);

    // A block moved on: the anchors after the mark go to the next page, the first at the new top.
    pages.MoveAnchorsAfter(0, 10);
    // The anchor at the mark itself, index 0, stays on page 1; those after it move from pages 2
    // and 3 to 3 and 4.
    EXPECT_EQ(pages.GetAnchorPage("a1"), 1);
    EXPECT_EQ(pages.GetAnchorPage("a2"), 3);
    EXPECT_EQ(pages.GetAnchorPage("a3"), 4);
    const auto document = Parse(Saved());
    EXPECT_EQ(Child(*document, "anchors").Items(1).Prop("top"), "10");
    EXPECT_EQ(Child(*document, "anchors").Items(2).Prop("top"), "10");
}

TEST_F(PreparedPagesTest, CutObjectsArePastedAtTheirNewPlace)
{
    // Passing false leaves the preparation open, so objects can still be added to the page.
    Prepare(1, false);
    report::TrptPreviewPages& pages = Pages();
    pages.WorkPage = 0;
    band->SetLeft(5);
    band->SetTop(100);
    pages.AddObject(band);
    band->SetTop(130);
    pages.AddObject(band);
    // Two bands from the preparation and the two just added; cutting from index 2 takes the latter
    // pair.
    ASSERT_EQ(pages.GetObjectMark(), 4);
    EXPECT_EQ(pages.CutObjects(2), 2);
    EXPECT_EQ(pages.GetObjectMark(), 2);
    // The first goes to (50, 300); the second keeps its place beside it.
    pages.PasteObjects(50, 300);
    ASSERT_EQ(pages.GetObjectMark(), 4);
    const auto document = Parse(Saved());
    const TrptXMLItem& objects = Child(*document, "previewpages").Items(0);
    // The first band moves from (5, 100) to (50, 300), a shift of 45 and 200. The same shift takes
    // the second from (5, 130) to (50, 330).
    EXPECT_EQ(objects.Items(2).Prop("l"), "50");
    EXPECT_EQ(objects.Items(2).Prop("t"), "300");
    EXPECT_EQ(objects.Items(3).Prop("l"), "50");
    EXPECT_EQ(objects.Items(3).Prop("t"), "330");
    // What was cut must not stay behind at the root, where it would be saved with the report.
    EXPECT_EQ(document->Root().IndexOf("cutted"), -1);
}

TEST_F(PreparedPagesTest, TheLastYLeavesOutFootersAndOverlays)
{
    Prepare(1, false);
    report::TrptPreviewPages& pages = Pages();
    pages.WorkPage = 0;
    EXPECT_DOUBLE_EQ(pages.GetLastY(), 80);
    EXPECT_FALSE(pages.BandExists(footer));
    // Both bands are put far below 80, so counting either of them would change the last Y.
    footer->SetTop(900);
    pages.AddObject(footer);
    overlay->SetTop(950);
    pages.AddObject(overlay);
    EXPECT_DOUBLE_EQ(pages.GetLastY(), 80);
    EXPECT_TRUE(pages.BandExists(footer));
    EXPECT_TRUE(pages.BandExists(band));
}

TEST_F(PreparedPagesTest, ClearingTheFirstPassKeepsWhatWasThereBefore)
{
    // An empty store: the first pass leaves nothing but anchors and logical numbers.
    report::TrptPreviewPages& pages = Pages();
    pages.BeginPreparation();
    pages.BeginPass();
    pages.AddSourcePage(page);
    for (int n = 1; n <= 2; ++n)
        AddPreparedPage(n);
    pages.ClearFirstPassPages();
    EXPECT_EQ(pages.GetPageCount(), 0);
    // With -1 as the work page, the next page added becomes index 0.
    EXPECT_EQ(pages.WorkPage, -1);
    EXPECT_EQ(OutlineLines(Outline()).size(), 0u);
    // An unknown anchor would give 1, so 2 shows that the anchor outlived the clearing and the
    // final pass can use its page number.
    EXPECT_EQ(pages.GetAnchorPage("a2"), 2);
    pages.EndPreparation();

    // A store holding two pages, a two-pass run appended: the final pass adds its outline once.
    pages.Clear();
    Prepare(2);
    pages.BeginPreparation();
    pages.BeginPass();
    pages.AddSourcePage(page);
    for (int n = 3; n <= 4; ++n)
        AddPreparedPage(n);
    pages.ClearFirstPassPages();
    EXPECT_EQ(pages.GetPageCount(), 2);
    // The work page falls back to the last page that was there before, index 1, so the final pass
    // continues at index 2.
    EXPECT_EQ(pages.WorkPage, 1);
    for (int n = 3; n <= 4; ++n)
        AddPreparedPage(n);
    pages.EndPreparation();
    EXPECT_EQ(pages.GetPageCount(), 4);
    // Pages 3 and 4 were prepared twice, yet each appears once: the first pass's outline entries
    // went with its pages.
    EXPECT_EQ(OutlineLines(Outline()), (std::vector<std::string>{"0 Page 1 0 0", "0 Page 2 1 0", "0 Page 3 2 0",
                                                                 "1 Rows 2 40", "0 Page 4 3 0"}));
}

TEST_F(PreparedPagesTest, OldPagesGoToTheFileCacheAndComeBack)
{
    report->EngineOptions()->UseFileCache = true;
    // A limit of 0 makes the store send pages out to the file as early as it may.
    report->EngineOptions()->MaxMemSize = 0;
    Prepare(5);
    TrptXMLItem& root = Pages().Document().Root();
    const TrptXMLItem& items = root.Items(root.IndexOf("previewpages"));
    std::vector<bool> loaded;
    for (int i = 0; i < items.Count(); ++i)
        loaded.push_back(items.Items(i).Loaded());
    // The page in the middle has left memory, while the first two and the last two are still held.
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, false, true, true}));
    const report::TrptPageLease third = Pages().GetPage(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(third->FindObject("Value"))->Text(), u"Row 3\r\n");
}

TEST_F(PreparedPagesTest, TheCacheKeepsAsManyPagesAsAsked)
{
    report->PreviewOptions()->PagesInCache = 2;
    Prepare(4);
    report::TrptPreviewPages& pages = Pages();
    // The lease keeps the first page alive, so a page rebuilt after it left the cache is another object
    // and cannot take its address.
    const report::TrptPageLease first = pages.GetPage(0);
    EXPECT_EQ(pages.GetPage(0).get(), first.get());
    pages.GetPage(1);
    EXPECT_EQ(pages.GetPage(0).get(), first.get());
    pages.GetPage(2);  // the second page was used longest ago and goes
    EXPECT_EQ(pages.GetPage(0).get(), first.get());
    // The cache holds pages 0 and 2, with 2 used longest ago. Page 3 pushes out 2, then page 2
    // pushes out 0, so the last call has to build the first page anew.
    pages.GetPage(3);
    pages.GetPage(2);
    EXPECT_NE(pages.GetPage(0).get(), first.get());
}

TEST_F(PreparedPagesTest, APartialLoadReadsPagesWhenTheyAreNeeded)
{
    Prepare(5);
    const std::string text = Saved();
    Load(text, true);
    TrptXMLItem& root = Pages().Document().Root();
    const TrptXMLItem& items = root.Items(root.IndexOf("previewpages"));
    std::vector<bool> loaded;
    for (int i = 0; i < items.Count(); ++i)
        loaded.push_back(items.Items(i).Loaded());
    // The load itself reads the first two pages; the others wait until they are asked for.
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, false, false, false}));
    const report::TrptPageLease fourth = Pages().GetPage(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(fourth->FindObject("Value"))->Text(), u"Row 4\r\n");
    // GetPage fills in the element that was already in the document, so the reference taken before
    // the call shows the change.
    EXPECT_TRUE(items.Items(3).Loaded());
    // Saving has to write the pages not yet read as well, with the same text as a full load would
    // give.
    EXPECT_EQ(Saved(), text);
}

TEST_F(PreparedPagesTest, ASaveStoppedBeforeTheReplaceLeavesTheOldFile)
{
    testsupport::ScratchFolder folder;
    const std::string file = folder.Path("report.fp3");
    Prepare(1);
    Pages().SaveToFile(file);
    const std::string before = Saved();
    Prepare(3);
    rtl::AtomicWriteOptions options;
    // The hook runs just before the new file takes the old one's place; throwing there stops the
    // save at its last step.
    options.beforeReplace = [] { throw rtl::EFCreateError("stopped"); };
    EXPECT_THROW(Pages().SaveToFile(file, options), rtl::Exception);
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    EXPECT_TRUE(Pages().LoadFromFile(file));
    EXPECT_EQ(Pages().GetPageCount(), 1);
    // A missing file is reported by false and leaves the store as it was. With true as the second
    // argument the same case throws.
    EXPECT_FALSE(Pages().LoadFromFile(folder.Path("missing.fp3")));
    EXPECT_EQ(Pages().GetPageCount(), 1);
    EXPECT_THROW(Pages().LoadFromFile(folder.Path("missing.fp3"), true), rtl::Exception);
}

TEST_F(PreparedPagesTest, PagesAreEditedOnlyAtIndexesThatExist)
{
    Prepare(2);
    report::TrptPreviewPages& pages = Pages();
    // One index below the range, one just past the end of two pages, and one far outside.
    for (const int index : {-1, 2, 1000}) {
        EXPECT_FALSE(pages.GetPage(index)) << index;
        EXPECT_EQ(pages.GetPageSize(index), (win::POINT{0, 0})) << index;
        pages.AddEmptyPage(index);
        pages.DeletePage(index);
        pages.ModifyPage(index, page);
        EXPECT_EQ(pages.GetPageCount(), 2) << index;
    }
    EXPECT_EQ(pages.GetPageSize(0), (win::POINT{794, 1123}));
    // The empty page goes in before index 0 and the two prepared pages move up by one.
    pages.AddEmptyPage(0);
    ASSERT_EQ(pages.GetPageCount(), 3);
    EXPECT_EQ(pages.GetPage(0)->Objects().size(), 0u);
    // The first deletion takes the empty page, the second a prepared one, which leaves one page.
    pages.DeletePage(0);
    pages.DeletePage(0);
    ASSERT_EQ(pages.GetPageCount(), 1);
    pages.DeletePage(0);  // the only page stays
    EXPECT_EQ(pages.GetPageCount(), 1);
}

// Three handlers write into one list, so the order of calls across the three events is checked as
// well. Start and Stop drop their last argument; Step logs it as the page number.
struct ProgressLog {
    std::vector<std::string> events;
    void Start(report::TrptReport*, report::TrptProgressType type, int) { events.push_back("start " + std::to_string(type)); }
    void Step(report::TrptReport*, report::TrptProgressType type, int n)
    {
        events.push_back("page " + std::to_string(type) + " " + std::to_string(n));
    }
    void Stop(report::TrptReport*, report::TrptProgressType type, int) { events.push_back("stop " + std::to_string(type)); }
};

TEST_F(PreparedPagesTest, APreparationReportsItsProgressPageByPage)
{
    ProgressLog progress;
    // The handlers keep the address of the local log and have to be set before the preparation
    // starts.
    report->OnProgressStart = rtl::MethodOf<&ProgressLog::Start>(&progress);
    report->OnProgress = rtl::MethodOf<&ProgressLog::Step>(&progress);
    report->OnProgressStop = rtl::MethodOf<&ProgressLog::Stop>(&progress);
    Prepare(2);
    EXPECT_EQ(progress.events, (std::vector<std::string>{"start 0", "page 0 1", "page 0 2", "stop 0"}));
}

TEST_F(PreparedPagesTest, WritingOverPagesAddsNone)
{
    Prepare(3, false);
    report::TrptPreviewPages& pages = Pages();
    // Back to the first page, as vertical bands do: the next pages exist and are written over.
    pages.WorkPage = -1;
    // AddPage moves the work page on by one, from -1 to 0. That page exists already, so it is
    // written over and the count stays 3.
    pages.AddPage(page);
    EXPECT_EQ(pages.WorkPage, 0);
    pages.AddPage(page);
    EXPECT_EQ(pages.WorkPage, 1);
    EXPECT_EQ(pages.GetPageCount(), 3);
    // In this mode a page is appended whatever the work page is: it jumps from 1 to 3, past the
    // existing page at index 2.
    pages.AddPageMode = 1;
    pages.AddPage(page);
    EXPECT_EQ(pages.GetPageCount(), 4);
    EXPECT_EQ(pages.WorkPage, 3);
    pages.EndPreparation();
}

TEST_F(PreparedPagesTest, APageTheRunDidNotCopyGetsItsSourcePageWhenAdded)
{
    report::TrptPreviewPages& pages = Pages();
    pages.BeginPreparation();
    // No AddSourcePage came before, so AddPage has to store the source page itself. The second
    // call must find it there and not add another.
    pages.AddPage(page);
    pages.AddPage(page);
    pages.EndPreparation();
    EXPECT_EQ(pages.SourcePages().size(), 1u);
    const auto document = Parse(Saved());
    EXPECT_EQ(ChildNames(Child(*document, "previewpages")), (std::vector<std::string>{"page0", "page0"}));
}

TEST_F(PreparedPagesTest, AnEndlessPageTakesItsSizeOnEveryPreparedPage)
{
    Prepare(2, false);
    // The height comes before the width here, while the size read back below gives the width
    // first: 500 by 2000.
    Pages().SetPageDimensions(page, 2000, 500);
    Pages().EndPreparation();
    for (const int index : {0, 1}) {
        EXPECT_EQ(Pages().GetPageSize(index), (win::POINT{500, 2000})) << index;
        const report::TrptPageLease rebuilt = Pages().GetPage(index);
        EXPECT_EQ(rebuilt->PaperSize(), 256);
        // The height passes through a division by the pixel factor, so it is compared with a small
        // tolerance.
        EXPECT_NEAR(rebuilt->PaperHeight(), 2000 / report::fr01cm, 1e-6);
    }
    Load(Saved());
    EXPECT_EQ(Pages().GetPageSize(1), (win::POINT{500, 2000}));
}

TEST_F(PreparedPagesTest, AnObjectMadeDuringTheRunJoinsTheSourcePage)
{
    Prepare(1, false);
    report::TrptPreviewPages& pages = Pages();
    pages.WorkPage = 0;
    report::TrptMemoView made(nullptr);
    made.SetBounds(5, 6, 70, 20);
    made.SetText("made");
    // The copy joins the source page under the next free memo alias, m3, and gets the name Memo1
    // because none was set.
    pages.AddToSourcePage(&made);
    EXPECT_EQ(made.AliasName(), "m3");
    EXPECT_EQ(pages.Dictionary().GetSourceName("m3"), "Page0.Memo1");
    // Changed after the copy was made, so the prepared page must store this text as a difference.
    made.SetText("made again");
    band->SetTop(200);
    made.SetParent(band);
    pages.AddObject(band);
    // The memo is a local variable and goes at the end of the test, before the band does, so it
    // must not stay among the band's children.
    made.SetParent(nullptr);
    pages.EndPreparation();
    Load(Saved());
    const report::TrptPageLease first = Pages().GetPage(0);
    ASSERT_NE(first, nullptr);
    auto* memo = dynamic_cast<report::TrptMemoView*>(first->FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text(), u"made again\r\n");
    // The position was not changed after the copy, so it comes from the source page.
    EXPECT_EQ(memo->Left(), 5);
}

TEST_F(PreparedPagesTest, ObjectsAndTheirSourceCopiesMayGoInAnyOrder)
{
    Prepare(1, false);
    // The link runs both ways: the report's object points to its source copy, and the copy points
    // back.
    const report::TrptComponent* copy = rule->Original();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Original(), rule);
    delete rule;
    // The fixture's pointer is cleared because the object it named is gone.
    rule = nullptr;
    EXPECT_EQ(copy->Original(), nullptr);
    // Ending the preparation breaks the links from the other side, so the report's objects do not
    // point at copies that are no longer there.
    Pages().EndPreparation();
    EXPECT_EQ(title->Original(), nullptr);

    // A run left running: clearing the store frees the copies, and the report's objects forget them.
    Prepare(1, false);
    ASSERT_NE(title->Original(), nullptr);
    Pages().Clear();
    EXPECT_EQ(title->Original(), nullptr);
    // The report goes last, after its store was cleared, and must not reach for the freed copies.
    report.reset();
}

TEST_F(PreparedPagesTest, PagesOfAnotherReportAreAppendedWhole)
{
    Prepare(2);
    report::TrptReport other(nullptr);
    auto& otherPages = dynamic_cast<report::TrptPreviewPages&>(*other.PreviewPages());
    otherPages.AddPagesFrom(report.get());
    ASSERT_EQ(otherPages.GetPageCount(), 2);
    const report::TrptPageLease second = otherPages.GetPage(1);
    ASSERT_NE(second, nullptr);
    // The receiving report has no objects of its own, so the memo and its text must have come over
    // with the pages.
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(second->FindObject("Value"))->Text(), u"Row 2\r\n");
}

}  // namespace

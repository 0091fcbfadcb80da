// Prepared-report files from anywhere: structure that does not fit is refused whole and leaves the store
// empty; values that are no numbers count as absent; objects a page cannot hold are left out and
// reported; extreme values still draw.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "tests/report/PreparedPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using report_test::PreparedPagesTest;

// Fixture files are loaded into the page store, and each test looks at what the store and the
// report hold afterwards. A file whose structure is wrong ends in TrptInvalidXMLException, with
// the cause in Reason() and an empty store. Smaller faults let the load succeed; they show up in
// the report's error list, or as default values, once GetPage has rebuilt a page. GetPage counts
// pages from 0, while GetAnchorPage counts them from 1.
std::string Fp3(const std::string& name)
{
    // The macro is wrapped in std::string first, since two string literals cannot be joined with
    // +.
    return std::string(RIVUVE_FIXTURES) + "/report/fp3/" + name;
}

TEST_F(PreparedPagesTest, ASoundFileLoadsWithEverythingInIt)
{
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("sound.fp3")));
    EXPECT_EQ(Pages().GetPageCount(), 2);
    EXPECT_EQ(Pages().GetAnchorPage("A"), 2);
    EXPECT_TRUE(report->PreviewOptions()->OutlineVisible);
    EXPECT_EQ(report->ReportOptions()->Name, "Fans");
    // The lease is kept in a variable because the objects found below belong to the rebuilt page
    // and are used through plain pointers.
    const report::TrptPageLease second = Pages().GetPage(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FindObject("PageHeader1")->Top(), 20);
    // Memo text comes back with a line end after its last line, so the expected text carries \r\n.
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(second->FindObject("Memo1"))->Text(), u"World\r\n");
    auto* picture = dynamic_cast<report::TrptPictureView*>(second->FindObject("Picture1"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Picture()->Graphic(), nullptr);
    EXPECT_EQ(picture->Picture()->Graphic()->Width(), 1);
    EXPECT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
}

TEST_F(PreparedPagesTest, StructureThatDoesNotFitIsRefusedWhole)
{
    // Each reason is the start of the expected text, which is why one may stop at the colon. The
    // element page-0 is there because a lenient number reader would take -0 for source page 0.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"page-no-source.fp3", "the page element page7 names no source page"},
        {"page-other-name.fp3", "the page element TrptMemoView names no source page"},
        {"page-sign.fp3", "the page element page-0 names no source page"},
        {"alias-no-dot.fp3", "the alias m1 names no source page: Memo1"},
        {"alias-no-page.fp3", "the alias m1 names no source page: Page9.Memo1"},
        {"alias-no-object.fp3", "the alias m1 names no object: Page0.Missing"},
        {"source-no-page.fp3", "the source page TrptMemoView is no report page"},
        {"source-report.fp3", "the source page TrptReport is no report page"},
        {"picture-odd.fp3", "Picture cache entry 1: the hexadecimal text has an odd length"},
        {"picture-not-hex.fp3", "Picture cache entry 1:"},
        {"not-prepared.fp3", "the document is no prepared report"},
    };
    for (const auto& c : cases) {
        // The store is filled before each file, so the zero counts below result from the refusal
        // and are not left over from an empty start.
        Prepare(2);
        try {
            Pages().LoadFromFile(Fp3(c.file));
            ADD_FAILURE() << c.file << " loaded";
        } catch (const report::TrptInvalidXMLException& e) {
            // The message is the same for every fault; what tells them apart is the reason.
            EXPECT_EQ(e.Message(), "Invalid file format") << c.file;
            EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << c.file << ": " << e.Reason();
        }
        EXPECT_EQ(Pages().GetPageCount(), 0) << c.file;
        EXPECT_TRUE(Pages().SourcePages().empty()) << c.file;
        EXPECT_EQ(Pages().Dictionary().Items().size(), 0u) << c.file;
    }
}

TEST_F(PreparedPagesTest, ACutFileIsRefusedOrLoadsWhatItHolds)
{
    for (int n = 0; n < 46; ++n) {
        // Numbers below ten get a leading zero: 7 gives cut-07.fp3 and 12 gives cut-12.fp3.
        const std::string file = Fp3((n < 10 ? "cut-0" : "cut-") + std::to_string(n) + ".fp3");
        try {
            Pages().LoadFromFile(file);
        } catch (const report::TrptInvalidXMLException&) {
            EXPECT_EQ(Pages().GetPageCount(), 0) << file;
            continue;
        }
        // Rebuilding the pages is the check here: it has to return without throwing, and an empty
        // lease is accepted too.
        for (int i = 0; i < Pages().GetPageCount(); ++i)
            Pages().GetPage(i);
    }
}

TEST_F(PreparedPagesTest, ValuesThatAreNoNumbersCountAsAbsent)
{
    // Set before the load, so that 77 afterwards means the unreadable width in the file did not
    // replace it.
    report->PreviewOptions()->OutlineWidth = 77;
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("no-numbers.fp3")));
    EXPECT_EQ(report->PreviewOptions()->OutlineWidth, 77);
    EXPECT_EQ(Pages().GetAnchorPage("a"), 1);
    std::string text;
    // ReadItem leaves page and top alone when the item has no usable numbers, so the values preset
    // here come back.
    int page = 5, top = 6;
    // Items are counted within the outline's current level, so the walk has to start from the
    // root.
    Outline().LevelRoot();
    Outline().ReadItem(0, text, page, top);
    EXPECT_EQ(text, "One");
    EXPECT_EQ(page, 5);
    EXPECT_EQ(top, 6);
    Pages().WorkPage = 0;
    EXPECT_EQ(Pages().GetLogicalPageNo(), 0);
    EXPECT_EQ(Pages().GetLogicalTotalPages(), 0);
}

TEST_F(PreparedPagesTest, ObjectsAPageCannotHoldAreLeftOut)
{
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("odd-objects.fp3")));
    const report::TrptPageLease first = Pages().GetPage(0);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> objects;
    // Class and name go into one string, so a single comparison covers which objects are left,
    // their classes and their order.
    for (report::TrptComponent* obj : first->AllObjects())
        objects.push_back(obj->ClassName() + " " + obj->Name());
    EXPECT_EQ(objects, (std::vector<std::string>{"TrptPageHeader PageHeader1", "TrptMemoView Memo1"}));
    EXPECT_EQ(dynamic_cast<report::TrptMemoView*>(first->FindObject("Memo1"))->Text(), u"kept\r\n");
    EXPECT_EQ(report->Errors().Count(), 1) << report->Errors().Text();
    EXPECT_NE(report->Errors().Text().find("zz1"), std::string::npos) << report->Errors().Text();
}

TEST_F(PreparedPagesTest, ADamagedPictureLeavesItsViewEmpty)
{
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("picture-damaged.fp3")));
    const report::TrptPageLease second = Pages().GetPage(1);
    ASSERT_NE(second, nullptr);
    auto* picture = dynamic_cast<report::TrptPictureView*>(second->FindObject("Picture1"));
    ASSERT_NE(picture, nullptr);
    // Either no graphic at all or an empty one will do; the view itself must still be on the page.
    EXPECT_TRUE(!picture->Picture()->Graphic() || picture->Picture()->Graphic()->Empty());
    EXPECT_EQ(report->Errors().Text(), "Bitmap image is not valid\r\n");
}

TEST_F(PreparedPagesTest, APageStoredWholeKeepsOnlyViewsAndBands)
{
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("whole-page-odd.fp3")));
    const report::TrptPageLease first = Pages().GetPage(0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Objects().size(), 1u);
    EXPECT_EQ(first->Objects()[0]->Name(), "M");
    EXPECT_NE(report->Errors().Text().find("TrptUserDataSet"), std::string::npos) << report->Errors().Text();
}

TEST_F(PreparedPagesTest, ARefusedFileLeavesAStoreThatSavesAsAPreparedReport)
{
    EXPECT_THROW(Pages().LoadFromFile(Fp3("not-prepared.fp3")), report::TrptInvalidXMLException);
    // The refused document must not linger in the store: what is saved now has the root of a
    // prepared report and can be loaded again.
    const std::string saved = Saved();
    EXPECT_NE(saved.find("<preparedreport>"), std::string::npos) << saved;
    Load(saved);
    EXPECT_EQ(Pages().GetPageCount(), 0);
}

TEST_F(PreparedPagesTest, ExtremeValuesStillDraw)
{
    for (const char* file : {"huge-left.fp3", "frame-width.fp3", "font-size.fp3", "deep-outline.fp3"}) {
        try {
            Pages().LoadFromFile(Fp3(file));
        } catch (const report::TrptInvalidXMLException& e) {
            // Only the outline nested beyond the reader's limit may be refused.
            EXPECT_EQ(std::string(file), "deep-outline.fp3") << e.Reason();
            continue;
        }
        gui::TBitmap bitmap;
        // At a scale of 0.15 a page of 794 by 1123 pixels comes to about 119 by 168, so it fits
        // this bitmap. The pixels are not checked; drawing just has to finish.
        bitmap.SetSize(120, 170);
        for (int i = 0; i < Pages().GetPageCount(); ++i)
            Pages().DrawPage(i, bitmap.Canvas(), 0.15, 0.15, 0, 0);
    }
}

TEST_F(PreparedPagesTest, AHundredThousandEmptyPagesLoadAndSaveAgain)
{
    ASSERT_TRUE(Pages().LoadFromFile(Fp3("many-pages.fp3")));
    ASSERT_EQ(Pages().GetPageCount(), 100000);
    // The last page, as indexes run from 0 to 99999.
    EXPECT_EQ(Pages().GetPage(99999)->Objects().size(), 0u);
    // The second argument asks for a partial load, which reads pages when they are needed.
    Load(Saved(), true);
    EXPECT_EQ(Pages().GetPageCount(), 100000);
}

}  // namespace

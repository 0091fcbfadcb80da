// Report pages: the paper model and the page size in report pixels that follows it, turning the page,
// columns, the printer's defaults, bands fitted to the printable area, the background drawn inside the
// margins (and left off paper when asked), and the page's lists and background in templates.

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/rptDataBand.h"
#include "report/model/views/rptFrame.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using report::TrptReportPage;
using report::fr01cm;

// A default Letter printer of 100 dpi, installed before the report library starts.
class ReportPageTest : public ::testing::Test {
protected:
    win::MemoryPrintBackend* backend = nullptr;

private:
    report_test::ReportLibrary library_{[this] {
        auto installed = std::make_unique<win::MemoryPrintBackend>();
        backend = installed.get();
        backend->AddPrinter(win::MemoryPrintBackend::MakePrinter(
            "Office", {100, 100}, {win::Paper{"na_letter_8.5x11in", "Letter", 21590, 27940, win::RECT{0, 0, 0, 0}}}));
        win::SetPrintBackend(std::move(installed));
    }};

protected:
    // Declared after library_, so the page is built when the library runs and destroyed before it
    // ends.
    TrptReportPage page{nullptr};
};

TEST_F(ReportPageTest, ThePageSizeFollowsThePaper)
{
    EXPECT_EQ(page.PaperSize(), 9);
    EXPECT_EQ(page.Orientation(), gui::poPortrait);
    // The margins start at zero. As none can be negative, a sum of zero means that each one is.
    EXPECT_EQ(page.LeftMargin() + page.RightMargin() + page.TopMargin() + page.BottomMargin(), 0);
    // fr01cm is the number of report pixels in a millimetre, about 3.77953, and the page is
    // rounded to whole pixels: 210 mm are 793.7, so 794.
    EXPECT_EQ(page.Width(), double(rtl::Round(210 * fr01cm)));
    EXPECT_EQ(page.Height(), double(rtl::Round(297 * fr01cm)));

    // Letter is 8.5 x 11 inches, which at 96 report pixels to the inch is 816 x 1056.
    page.SetPaperSize(1);
    EXPECT_EQ(page.PaperWidth(), 215.9);
    EXPECT_EQ(page.Width(), 816);
    EXPECT_EQ(page.Height(), 1056);

    // A size of its own makes the paper custom; a custom or unknown code keeps the size it has.
    page.SetPaperWidth(100.123456789);
    EXPECT_EQ(page.PaperSize(), 256);
    // The size is rounded to eight decimals: 100.123456789 becomes 100.12345679.
    EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
    for (const int code : {256, 300}) {
        page.SetPaperSize(code);
        EXPECT_EQ(page.PaperSize(), code);
        EXPECT_DOUBLE_EQ(page.PaperWidth(), 100.12345679);
        EXPECT_EQ(page.PaperHeight(), 279.4);
    }
}

// A length no paper holds, a size or a margin, was once kept and then refused, without a name, at every
// later use (a margin of 1e300 was also saved, and on a dot-matrix page with a vertical band every
// preparation failed). It is refused naming its property, and the page keeps its paper and margins.
TEST_F(ReportPageTest, ALengthOutOfRangeIsRefusedNamingItsPropertyAndThePageKeepsItsPaperAndMargins)
{
    using Length = double (*)(const TrptReportPage&);
    // Pairs each setter with its getter, so one loop covers the six properties. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Side {
        const char* property;
        void (TrptReportPage::*set)(double);
        Length get;
    };
    // The two paper sizes must stay first: the loop over the ends of the range takes an index of 2
    // or more for a margin.
    const Side sides[] = {
        {"PaperWidth", &TrptReportPage::SetPaperWidth, [](const TrptReportPage& p) { return p.PaperWidth(); }},
        {"PaperHeight", &TrptReportPage::SetPaperHeight, [](const TrptReportPage& p) { return p.PaperHeight(); }},
        {"LeftMargin", &TrptReportPage::SetLeftMargin, [](const TrptReportPage& p) { return p.LeftMargin(); }},
        {"RightMargin", &TrptReportPage::SetRightMargin, [](const TrptReportPage& p) { return p.RightMargin(); }},
        {"TopMargin", &TrptReportPage::SetTopMargin, [](const TrptReportPage& p) { return p.TopMargin(); }},
        {"BottomMargin", &TrptReportPage::SetBottomMargin, [](const TrptReportPage& p) { return p.BottomMargin(); }},
    };
    // Huge values, values just outside either end, both infinities and NaN. NaN compares false
    // with everything, so a check asking only whether a value is too small or too large would let
    // it in.
    const double refused[] = {1e300, 1e30, 2.22e20, TrptReportPage::kLongestPaper + 1, -1, -0.001,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // A5 and two margins that are not zero, so that a refused value which reset the paper or a
    // margin would be noticed.
    page.SetPaperSize(11);
    page.SetLeftMargin(12.5);
    page.SetTopMargin(7);
    // Reads the page in pixels and the six lengths in millimetres, to compare the whole state
    // before and after a refusal.
    const auto lengths = [&] {
        std::vector<double> all{page.Width(), page.Height()};
        for (const Side& side : sides)
            all.push_back(side.get(page));
        return all;
    };
    const std::vector<double> kept = lengths();
    for (const Side& side : sides)
        for (const double value : refused) {
            SCOPED_TRACE(std::string(side.property) + " " + std::to_string(value));
            try {
                (page.*side.set)(value);
                ADD_FAILURE() << "accepted";
            } catch (const rtl::ERangeError& e) {
                // Searching backwards from position 0 can match only at the start, so the message
                // has to begin with the property's name.
                EXPECT_EQ(e.Message().rfind(std::string(side.property) + " of ", 0), 0u) << e.Message();
                EXPECT_NE(e.Message().find("0 .. 100000000 mm"), std::string::npos) << e.Message();
            }
            EXPECT_EQ(page.PaperSize(), 11);
            EXPECT_EQ(lengths(), kept);
        }
    // The ends of the range are kept: a paper's, and a margin's as far as the one across from it leaves
    // paper between them.
    constexpr double longest = TrptReportPage::kLongestPaper;
    // The order matters. The sizes go to 0 and then to the longest paper, which makes room for a
    // margin one millimetre shorter; each margin then returns to 0 before the one across from it
    // is tried. PaperWidth accepts 0 although the left margin is still 12.5, as a size is checked
    // against its range alone.
    for (std::size_t i = 0; i < std::size(sides); ++i) {
        const bool margin = i >= 2;
        for (const double value : {margin ? longest - 1 : 0.0, margin ? 0.0 : longest}) {
            (page.*sides[i].set)(value);
            EXPECT_EQ(sides[i].get(page), value) << sides[i].property;
        }
    }
    EXPECT_EQ(page.Height(), double(rtl::Round(TrptReportPage::kLongestPaper * fr01cm)));

    // From a template: one message naming the page's property; the page keeps the margin it had, and
    // what is saved again holds no such margin.
    auto report = report_test::SilentReport();
    // TopMargin is given twice: 7 is taken, then 1e300 is refused and 7 remains. LeftMargin has no
    // earlier value, so refusing -5 leaves the default, 0.
    report_test::LoadTemplate(*report, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport>"
                                       "<TrptReportPage Name=\"Page1\" TopMargin=\"7\" TopMargin=\"1e300\" "
                                       "LeftMargin=\"-5\"/></TrptReport>");
    auto* read = dynamic_cast<TrptReportPage*>(report->FindObject("Page1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TopMargin(), 7);
    EXPECT_EQ(read->LeftMargin(), 0);
    ASSERT_EQ(report->Errors().Count(), 2) << report->Errors().Text();
    EXPECT_NE(report->Errors().Text().find("Page1.TopMargin: TopMargin of 1E300 mm"), std::string::npos)
        << report->Errors().Text();
    EXPECT_NE(report->Errors().Text().find("Page1.LeftMargin: LeftMargin of -5 mm"), std::string::npos)
        << report->Errors().Text();
    // The refused number must not find its way back into the saved template.
    EXPECT_EQ(report_test::SavedTemplate(*report).find("1E300"), std::string::npos);
}

// Margins that leave no paper between them lay nothing out (a run of such a page broke before every band
// and prepared blank pages): every road to a page's margins refuses them. A setter raises naming the
// margins and keeps the page as it was; a template read with them (in any order of its attributes) takes
// none on that side and says so once.
TEST_F(ReportPageTest, MarginsThatLeaveNoPaperBetweenThemAreRefused)
{
    // The order is left, top, right, bottom. Four different values make a mix-up of two sides
    // visible.
    page.SetMargins(10, 20, 30, 40);
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    // Margins that add up to exactly the paper are refused too: 180 + 30 and 10 + 200 are the 210
    // mm of the width, 257 + 40 the 297 mm of the height. The message gives the new value beside
    // the one already there.
    const Case cases[] = {
        {"left", [&] { page.SetLeftMargin(180); }, "LeftMargin and RightMargin of 180 and 30 mm leave nothing of "
                                                   "the paper's width of 210 mm"},
        {"right", [&] { page.SetRightMargin(200); }, "LeftMargin and RightMargin of 10 and 200 mm"},
        {"top", [&] { page.SetTopMargin(257); }, "TopMargin and BottomMargin of 257 and 40 mm leave nothing of the "
                                                 "paper's height of 297 mm"},
        {"bottom", [&] { page.SetBottomMargin(300); }, "TopMargin and BottomMargin of 20 and 300 mm"},
        {"all four", [&] { page.SetMargins(100, 0, 110, 0); }, "LeftMargin and RightMargin of 100 and 110 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set();
            ADD_FAILURE() << "accepted";
        } catch (const rtl::ERangeError& e) {
            // Compares the beginning, since some of the cases list a shortened message.
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
        EXPECT_EQ((std::vector<double>{page.LeftMargin(), page.TopMargin(), page.RightMargin(), page.BottomMargin()}),
                  (std::vector<double>{10, 20, 30, 40}));
    }
    // 256.5 + 40 leaves half a millimetre of the 297, and that is enough.
    page.SetTopMargin(256.5);
    EXPECT_EQ(page.TopMargin(), 256.5);
    // Margins of nothing leave what paper there is, even none.
    page.SetMargins(0, 20, 0, 40);
    // The size goes to 0 only after the side margins did. A margin of 0 is still accepted on such
    // a paper, while 0.5 is more than it has.
    page.SetPaperWidth(0);
    EXPECT_NO_THROW(page.SetLeftMargin(0));
    EXPECT_THROW(page.SetLeftMargin(0.5), rtl::ERangeError);

    // In the second order the bottom margin comes before the paper and the top margin, so the pair
    // can be judged only once the whole element has been read.
    for (const std::string margins : {"TopMargin=\"200\" BottomMargin=\"200\" LeftMargin=\"5\"",
                                      "LeftMargin=\"5\" BottomMargin=\"200\" PaperSize=\"9\" TopMargin=\"200\""}) {
        SCOPED_TRACE(margins);
        auto report = report_test::SilentReport();
        // Page2 is A5, 148 x 210 mm: 110 + 110 do not fit its width, but 100 + 100 leave 10 mm of
        // its height, so only the side margins are dropped.
        report_test::LoadTemplate(*report, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport>"
                                           "<TrptReportPage Name=\"Page1\" " + margins + "/>"
                                           "<TrptReportPage Name=\"Page2\" PaperSize=\"11\" LeftMargin=\"110\" "
                                           "RightMargin=\"110\" TopMargin=\"100\" BottomMargin=\"100\"/></TrptReport>");
        auto* first = dynamic_cast<TrptReportPage*>(report->FindObject("Page1"));
        auto* second = dynamic_cast<TrptReportPage*>(report->FindObject("Page2"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The complete text is compared, which also proves one message for each page and not one
        // for each margin.
        EXPECT_EQ(report->Errors().Text(),
                  "Page1: TopMargin and BottomMargin of 200 and 200 mm leave nothing of the paper's height of 297 mm; "
                  "the page takes no margins there\r\n"
                  "Page2: LeftMargin and RightMargin of 110 and 110 mm leave nothing of the paper's width of 148 mm; "
                  "the page takes no margins there\r\n");
        // The direction that failed loses both margins; the left margin of 5 is valid and stays.
        EXPECT_EQ((std::vector<double>{first->LeftMargin(), first->TopMargin(), first->RightMargin(),
                                       first->BottomMargin()}),
                  (std::vector<double>{5, 0, 0, 0}));
        EXPECT_EQ((std::vector<double>{second->LeftMargin(), second->TopMargin(), second->RightMargin(),
                                       second->BottomMargin()}),
                  (std::vector<double>{0, 100, 0, 100}));
    }
}

// Whatever the order of a page's paper attributes (this library writes the orientation first, the
// paper's table after the code), the page reads back the same paper, orientation and margins.
TEST_F(ReportPageTest, APageReadsTheSamePaperWhateverTheOrderOfItsAttributes)
{
    struct Case {
        const char* name;
        std::vector<std::string> attributes;
        int code;
        double width, height;
        gui::TPrinterOrientation orientation;
    };
    // The A5 case gives no sizes, so the reader has to turn 148 x 210 by itself. The A4 case gives
    // sizes that are already turned, and turning them again would be wrong. In the last case the
    // sizes alone make the paper custom.
    const Case cases[] = {
        {"A4 landscape",
         {"PaperSize=\"9\"", "PaperWidth=\"297\"", "PaperHeight=\"210\"", "Orientation=\"poLandscape\""},
         9, 297, 210, gui::poLandscape},
        {"A5 landscape without its sizes", {"PaperSize=\"11\"", "Orientation=\"poLandscape\""}, 11, 210, 148,
         gui::poLandscape},
        {"custom landscape",
         {"PaperSize=\"256\"", "PaperWidth=\"123.5\"", "PaperHeight=\"45\"", "Orientation=\"poLandscape\""},
         256, 123.5, 45, gui::poLandscape},
        {"custom portrait without its code", {"PaperWidth=\"80\"", "PaperHeight=\"200\""}, 256, 80, 200,
         gui::poPortrait},
    };
    // The margins, turned with the page or not, come before, between or after the paper's attributes.
    const std::string margins = "LeftMargin=\"1\" RightMargin=\"2\" TopMargin=\"3\" BottomMargin=\"4\"";
    for (const Case& c : cases) {
        std::vector<std::string> attributes = c.attributes;
        // The four margins are one item that moves as a block, so four paper attributes give 5
        // items and 120 orders, and two give 3 items and 6 orders.
        attributes.push_back(margins);
        // next_permutation goes through all the orders only when it starts from the sorted one.
        std::sort(attributes.begin(), attributes.end());
        // A failure ends the loop early, so one fault is reported once and not for each of the
        // remaining orders.
        do {
            std::string element = "<TrptReportPage Name=\"Page1\"";
            for (const std::string& attribute : attributes)
                element += " " + attribute;
            SCOPED_TRACE(std::string(c.name) + ": " + element);
            auto report = report_test::SilentReport();
            report_test::LoadTemplate(
                *report, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrptReport>" + element + "/></TrptReport>");
            auto* read = dynamic_cast<TrptReportPage*>(report->FindObject("Page1"));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(report->Errors().Text(), "");
            EXPECT_EQ(read->PaperSize(), c.code);
            EXPECT_EQ(read->PaperWidth(), c.width);
            EXPECT_EQ(read->PaperHeight(), c.height);
            EXPECT_EQ(read->Orientation(), c.orientation);
            EXPECT_EQ(read->Width(), double(rtl::Round(c.width * fr01cm)));
            EXPECT_EQ(read->Height(), double(rtl::Round(c.height * fr01cm)));
            // SetOrientation moves the margins round the sheet, but margins read from a template
            // are already those of the turned page and must come back as written.
            EXPECT_EQ((std::vector<double>{read->LeftMargin(), read->RightMargin(), read->TopMargin(), read->BottomMargin()}),
                      (std::vector<double>{1, 2, 3, 4}));
        } while (std::next_permutation(attributes.begin(), attributes.end()) && !HasFailure());
    }
}

TEST_F(ReportPageTest, TurningThePageTurnsPaperAndMarginsAndBackAgain)
{
    page.SetLeftMargin(1);
    page.SetRightMargin(2);
    page.SetTopMargin(3);
    page.SetBottomMargin(4);
    page.SetOrientation(gui::poLandscape);
    EXPECT_EQ(page.PaperWidth(), 297);
    EXPECT_EQ(page.PaperHeight(), 210);
    EXPECT_EQ(page.Width(), double(rtl::Round(297 * fr01cm)));
    // The sheet turned a quarter: the top edge becomes the left.
    EXPECT_EQ(page.LeftMargin(), 3);
    EXPECT_EQ(page.RightMargin(), 4);
    EXPECT_EQ(page.TopMargin(), 2);
    EXPECT_EQ(page.BottomMargin(), 1);
    // A standard paper code now comes landscape.
    page.SetPaperSize(11);
    EXPECT_EQ(page.PaperWidth(), 210);
    EXPECT_EQ(page.PaperHeight(), 148);
    // The paper is changed while the page is still landscape, so A4 is 297 x 210 here until the
    // next line turns it upright.
    page.SetPaperSize(9);
    page.SetOrientation(gui::poPortrait);
    EXPECT_EQ(page.PaperWidth(), 210);
    EXPECT_EQ(page.PaperHeight(), 297);
    // Turning back is the exact inverse and not another quarter in the same direction, which would
    // have put the 1 on the right.
    EXPECT_EQ(page.LeftMargin(), 1);
    EXPECT_EQ(page.RightMargin(), 2);
    EXPECT_EQ(page.TopMargin(), 3);
    EXPECT_EQ(page.BottomMargin(), 4);
}

TEST_F(ReportPageTest, ColumnsShareThePrintableWidthAndHaveALimit)
{
    page.SetLeftMargin(10);
    page.SetRightMargin(10);
    page.SetColumns(2);
    // 210 less two margins of 10 leaves 190 mm, 95 for each of the two columns; the positions are
    // kept as text, in millimetres from the left margin.
    EXPECT_EQ(page.ColumnWidth, 95);
    ASSERT_EQ(page.ColumnPositions()->Count(), 2);
    EXPECT_EQ(page.ColumnPositions()->Strings(0), "0");
    EXPECT_EQ(page.ColumnPositions()->Strings(1), "95");

    // The refusal comes before anything is changed, so the two columns and their positions remain.
    EXPECT_THROW(page.SetColumns(1001), rtl::ERangeError);
    EXPECT_EQ(page.Columns(), 2);
    EXPECT_EQ(page.ColumnPositions()->Count(), 2);

    page.SetPageCount(3);
    // A page count of 0 is ignored without an exception, unlike a column count past its limit.
    page.SetPageCount(0);
    EXPECT_EQ(page.PageCount(), 3);
}

TEST_F(ReportPageTest, DefaultsAreThePrintersPaperWithTenMillimetreMargins)
{
    page.SetDefaults();
    const report::TrptCustomPrinter& printer = *report::PrinterItems().CurrentPrinter();
    EXPECT_EQ(page.PaperSize(), 1);
    EXPECT_EQ(page.PaperWidth(), printer.PaperWidth);
    EXPECT_EQ(page.PaperHeight(), printer.PaperHeight);
    // The printer reports whole millimetres, so its Letter is 216 wide, while choosing code 1 on
    // the page gives 215.9.
    EXPECT_EQ(page.PaperWidth(), 216);
    // The margins do not come from the printer, whose own are 0 in this fixture.
    EXPECT_EQ(page.LeftMargin(), 10);
    EXPECT_EQ(page.BottomMargin(), 10);
    EXPECT_EQ(page.Width(), double(rtl::Round(216 * fr01cm)));
}

TEST_F(ReportPageTest, BandsAreFittedToThePrintableArea)
{
    // On A4 this leaves a printable area of 190 x 277 mm.
    page.SetMargins(10, 10, 10, 10);
    auto* band = new report::TrptMasterData(&page);
    band->SetParent(&page);
    band->SetBounds(20, 30, 5, 40);
    auto* side = new report::TrptChild(&page);
    side->SetParent(&page);
    // A vertical band is fitted along its height, an ordinary one along its width.
    side->Vertical = true;
    side->SetBounds(0, 50, 30, 5);
    page.ApplyChildAlign();
    // The band keeps its left edge and is widened from 5 to the end of the area: 190 mm are about
    // 718.1 pixels, less 20. Its height stays 40.
    EXPECT_DOUBLE_EQ(band->Width(), 190 * fr01cm - 20);
    EXPECT_EQ(band->Height(), 40);
    // The same downwards: 277 mm are about 1046.9 pixels, less the top of 50, with the width of 30
    // kept.
    EXPECT_DOUBLE_EQ(side->Height(), 277 * fr01cm - 50);
    EXPECT_EQ(side->Width(), 30);
    EXPECT_EQ(page.Width(), double(rtl::Round(210 * fr01cm)));
    // Asking for the base class finds the master data band, so the search accepts descendants.
    EXPECT_EQ(page.FindBandOfClass(report::TrptDataBand::StaticClass()), band);
    EXPECT_EQ(page.FindBandOfClass(report::TrptPageHeader::StaticClass()), nullptr);
}

TEST_F(ReportPageTest, TheBackgroundFillsTheAreaInsideTheMargins)
{
    page.SetMargins(10, 10, 10, 10);
    page.SetColor(gui::clRed);
    // Wide enough for the right edge, near 1515, but only 100 high, as the rows just below the top
    // margin are all that is read.
    report_test::Paper paper(1700, 100);
    page.DrawPageBackground(paper.Canvas(), 2, 2, 3, 4);
    // The offset is added after scaling: 10 mm are 37.7953 pixels, so left is 3 + 75.59, rounded
    // to 79, and top is 4 + 75.59, rounded to 80.
    const int left = int(rtl::Round(3 + 2 * 37.7953));
    const int top = int(rtl::Round(4 + 2 * 37.7953));
    EXPECT_EQ(paper.At(left - 1, top + 5), gui::clWhite);
    EXPECT_EQ(paper.At(left, top + 5), gui::clRed);
    EXPECT_EQ(paper.At(left + 5, top - 1), gui::clWhite);
    EXPECT_EQ(paper.At(left + 5, top), gui::clRed);
    // 210 mm less the right margin of 10 ends at 200 mm: 3 + 1511.81, rounded to 1515. That column
    // is already outside the fill.
    const int right = int(rtl::Round(3 + 2 * 200 * fr01cm));
    EXPECT_EQ(paper.At(right - 1, top + 5), gui::clRed);
    EXPECT_EQ(paper.At(right, top + 5), gui::clWhite);
}

TEST_F(ReportPageTest, ThePagesFrameIsDrawnRoundTheAreaInsideTheMargins)
{
    page.SetMargins(10, 10, 10, 10);
    // Typ is a bit set with one bit for each side; the shifts bind tighter than the ors.
    page.Frame()->Typ = 1 << report::ftLeft | 1 << report::ftTop | 1 << report::ftRight | 1 << report::ftBottom;
    page.Frame()->SetColor(gui::clBlue);
    page.Frame()->SetWidth(3);
    report_test::Paper paper(900, 1200);
    page.DrawPageBackground(paper.Canvas(), 1, 1, 0, 0);
    const int left = int(rtl::Round(10 * fr01cm));
    const int right = int(rtl::Round(200 * fr01cm));
    const auto blueNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            if (paper.At(x + dx, y) == gui::clBlue)
                return true;
        return false;
    };
    EXPECT_TRUE(blueNear(left, 300));
    EXPECT_TRUE(blueNear(right, 300));
    // Halfway between the sides the sheet is still white: the frame is drawn as lines, not as a
    // filled area.
    EXPECT_EQ(paper.At((left + right) / 2, 300), gui::clWhite);
}

TEST_F(ReportPageTest, ABackgroundNotForPrintingStaysOffThePrintersPage)
{
    page.SetColor(gui::clRed);
    for (const bool printable : {true, false}) {
        SCOPED_TRACE(printable);
        page.BackPicturePrintable = printable;
        report_test::PrinterSheet sheet("Office");
        ASSERT_TRUE(sheet.Started());
        // The sheet has 100 dots to the inch and report pixels are 96, hence the scale.
        page.DrawPageBackground(sheet.Canvas(), 100 / 96.0, 100 / 96.0, 0, 0);
        sheet.Finish();
        // Read after Finish, from the newest job: each pass of the loop prints a job of its own.
        const win::MemoryPrintBackend::Page& printed = backend->Jobs().back().pages.back();
        // The page has no margins here, so (50, 50) lies well inside the background. The pixel
        // value has red in its high byte.
        EXPECT_EQ(printed.Pixel(50, 50), printable ? 0xFF0000u : 0xFFFFFFu);
    }
}

// A page's lists and background read back from its template as they were written, and the page read
// back writes the same element again. A background picture asked for and left empty writes what a page
// that never asked writes.
TEST_F(ReportPageTest, APageWrittenReadsBackEqualWithOrWithoutItsListsAndBackground)
{
    struct Case {
        const char* name;
        std::function<void(TrptReportPage&)> fill;
        bool writesAsNothingSet = false;
    };
    // The case with nothing set must come first, because its element is what the later cases are
    // compared with.
    const Case cases[] = {
        {"nothing set", [](TrptReportPage&) {}, true},
        {"lists and background",
         [](TrptReportPage& made) {
             made.SetColumns(2);
             made.HGuides()->Add("12.5");
             made.VGuides()->Add("40");
             made.VGuides()->Add("80");
             made.SetColor(gui::clRed);
             made.Frame()->Typ = 1 << report::ftTop;
             made.BackPictureVisible = false;
         }},
        {"picture asked for, left empty", [](TrptReportPage& made) { made.BackPicture(); }, true},
        {"picture", [](TrptReportPage& made) { made.BackPicture()->Bitmap()->SetSize(6, 3); }},
    };
    // Zero stands for a picture without a graphic, so an empty picture on either side counts as
    // equal.
    const auto pictureWidth = [](const TrptReportPage& page) {
        const gui::TGraphic* graphic = page.BackPicture()->Graphic();
        return graphic ? graphic->Width() : 0;
    };
    std::string nothingSet;
    const auto written = [](report::TrptReport& source) {
        rtl::TMemoryStream stream;
        source.SaveToStream(stream);
        // Built with an explicit size, since the stream's memory need not end in a zero.
        return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
    };
    // The page's element: a report read back has a data page of its own besides.
    const auto pageElement = [](const std::string& text) {
        // Takes the first page's start tag up to the first closing bracket, so what is compared is
        // the attributes, not anything nested in the element.
        const std::size_t start = text.find("<TrptReportPage ");
        return start == std::string::npos ? std::string() : text.substr(start, text.find('>', start) - start);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report::TrptReport source(nullptr);
        // Made without an owner and attached to the report through SetParent, which places it in
        // what the report saves.
        auto* made = new TrptReportPage(nullptr);
        made->SetParent(&source);
        made->SetName("Page1");
        c.fill(*made);
        const std::string text = written(source);
        ASSERT_FALSE(pageElement(text).empty()) << text;
        if (nothingSet.empty())
            nothingSet = pageElement(text);
        if (c.writesAsNothingSet) {
            EXPECT_EQ(pageElement(text), nothingSet);
        }

        report::TrptReport loaded(nullptr);
        rtl::TStringStream stream(text);
        loaded.LoadFromStream(stream);
        auto* read = dynamic_cast<TrptReportPage*>(loaded.FindObject("Page1"));
        ASSERT_NE(read, nullptr) << text;
        // Written, read and written again: a property lost or changed by the reading shows up here
        // even if it has no check of its own below.
        EXPECT_EQ(pageElement(written(loaded)), pageElement(text));
        EXPECT_EQ(read->ColumnPositions()->Text(), made->ColumnPositions()->Text());
        EXPECT_EQ(read->HGuides()->Text(), made->HGuides()->Text());
        EXPECT_EQ(read->VGuides()->Text(), made->VGuides()->Text());
        EXPECT_EQ(read->Color(), made->Color());
        EXPECT_EQ(read->Frame()->Typ, made->Frame()->Typ);
        EXPECT_EQ(read->BackPictureVisible, made->BackPictureVisible);
        EXPECT_EQ(pictureWidth(*read), pictureWidth(*made));
    }
}

}  // namespace

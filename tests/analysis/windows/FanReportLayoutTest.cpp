// The energy report as the analysis window holds it: its layout, read from the program's resource when
// the window is made, compared object by object with a transcription of the designed pages (positions
// in report units to 0.01, fonts, alignment, frames, fills, design texts); the report's and the filters'
// stored settings; and a damaged layout, which the window refuses with the reader's message.

#include "tests/analysis/windows/FanFixture.h"

#include "analysis/windows/ReportOutput.h"
#include "platform/classes/Resources.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "report/export/rptExportHTML.h"
#include "report/export/rptExportImage.h"
#include "report/export/rptExportPDF.h"
#include "report/export/rptExportRTF.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptBand.h"
#include "report/model/rptPage.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/support/RunTool.h"

#include <set>

namespace fantest {
namespace {

// Flags joined with | in a row's look. A flag left out is checked too: without Pt12 or Pt8 a memo
// must be 10 pt, without Right or CentredInBand left-aligned, without SilverFrame a shape's frame
// must be black, and without WhiteFill it must have no fill. Memos are not checked against the two
// shape flags, shapes only against those two, and pictures against none.
enum Look : unsigned {
    Plain = 0,
    Bold = 1 << 0,
    Underlined = 1 << 1,
    Right = 1 << 2,
    AutoWidth = 1 << 3,
    CentredInBand = 1 << 4,
    Pt12 = 1 << 5,
    Pt8 = 1 << 6,
    // The memo's display format must name "." as its decimal separator; a memo without the flag
    // must have an empty one.
    DecimalPoint = 1 << 7,
    // The memo must take its font from its parent. The name, size, colour and style it ends up
    // with are checked all the same.
    LibraryFont = 1 << 8,
    SilverFrame = 1 << 9,
    WhiteFill = 1 << 10,
};

// One object of the design: where it stands, in which parent, and how it looks.
struct Designed {
    std::string name;
    // Any kind other than "memo" and "shape" is checked as a picture.
    std::string kind;   // "memo", "shape", "picture"
    std::string band;
    // Units() turns these into report units before they are compared with the object's Left, Top,
    // Width and Height.
    double x, y, w, h;  // millimetres
    unsigned look;
    // Compared for memos only, and written without the final line break, which the check adds.
    std::string text;
};

// The rows of a group placed down a column: names[k] at y + k * step, with texts[k] (or text for all).
void Column(std::vector<Designed>& rows, const std::string& kind, const std::string& band,
            const std::vector<std::string>& names, double x, double y, double step, double w, double h,
            unsigned look, const std::vector<std::string>& texts)
{
    // texts must hold either one entry or at least as many as names, since texts[k] is not
    // range-checked. With y 109 and step 6, the third name (k = 2) lands at 121.
    for (std::size_t k = 0; k < names.size(); ++k)
        rows.push_back({names[k], kind, band, x, y + step * double(k), w, h, look,
                        texts.size() == 1 ? texts[0] : texts[k]});
}

// Shared by Memo27 on the first page and Memo1 on the second, so both must carry the same wording.
const std::string kDisclaimer = "This Rivuve Estimation is based on available data, we assume no responsibility "
                                "for the accuracy of the supplied data on this report.";

// Builds the whole table afresh on each call: first the objects with a place of their own, then
// the regular columns. MAIN_LOGO has no row, because its size comes from its bitmap and it has a
// test to itself.
std::vector<Designed> Transcription()
{
    const std::string p1 = "ReportTitle1", p2 = "ReportTitle2";
    // Design texts for three columns of ten, so their names must run from 100 down to 10 as well.
    // The hours column also holds percentages in the design.
    const std::vector<std::string> flows{"100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%"};
    std::vector<Designed> r{
        {"COMPANY_LOGO_FIELD", "picture", p1, 3, 0, 65.9, 21.3, Plain, ""},
        {"COMPANY_INFO_FIELD", "memo", p1, 3, 23, 66, 29, Plain, "Company Name"},
        {"TO_Field", "memo", p1, 3, 56, 9, 5, Bold | AutoWidth, "To:"},
        {"SHAPE2", "shape", p1, 13.2, 56, 72, 30, SilverFrame, ""},
        {"CUSTOMER_INFO_FIELD", "memo", p1, 14, 57, 70, 28, Plain, ""},
        {"PREPARED_BY_FIELD", "memo", p1, 93, 56, 24, 5, Bold | AutoWidth, "Prepared by:"},
        {"PREPARED_BY_SHAPE", "shape", p1, 118.6, 56, 72, 30, SilverFrame, ""},
        {"PREPBY_INFO_FIELD", "memo", p1, 119.6, 57, 70, 28, Plain, ""},
        {"APPLICATION_TYPE", "memo", p1, 2, 88, 37, 5, Pt12 | Bold, "Fan Application"},
        {"PROJECTNM01", "memo", p1, 91, 88, 25, 5, Bold | Right | AutoWidth, "Project Name:"},
        {"PROJECT_NO_FIELD", "memo", p1, 117, 88, 32, 5, Bold | AutoWidth | DecimalPoint, "-"},
        {"FRAME1", "shape", p1, 0, 95, 196, 138, WhiteFill, ""},
        {"LBLAH01", "memo", p1, 2, 96, 58, 5, Bold | AutoWidth, "Total Annual Hours of Operation: "},
        {"HOURS_OF_OPERATION", "memo", p1, 61, 96, 22, 5, AutoWidth, "8736 Hours"},
        {"HDR04", "memo", p1, 103, 96, 76, 5, Bold | Underlined, "Duty Cycle"},
        {"HDR01", "memo", p1, 2, 102, 89, 5, Bold | Underlined, "Operation / Motor / VFD Data"},
        {"HDR05", "memo", p1, 103, 103, 19, 5, Bold | Underlined | Right, "% Flow"},
        {"HDR06", "memo", p1, 128, 103, 21, 5, Bold | Underlined | Right, "Time (Hrs)"},
        {"HDR07", "memo", p1, 156, 103, 16, 5, Bold | Underlined | Right, "Time (%)"},
        {"HDR02", "memo", p1, 2, 148, 76, 5, Bold | Underlined, "Annual Rivuve Cost per Control Method"},
        {"Shape1", "shape", p1, 107, 179, 84, 37, SilverFrame, ""},
        {"HDR08", "memo", p1, 109, 180, 76, 5, Bold | Underlined, "Payback Period VFD Versus:"},
        {"HDR09", "memo", p1, 107, 217, 49, 5, Pt8, "Includes Company Incentive"},
        {"HDR03", "memo", p1, 2, 191, 101, 5, Bold | Underlined, "Annual Rivuve Savings per Control Method"},
        // The page number of the first page stands where the second page's does: below the frame, level
        // with the title line.
        {"Memo5", "memo", p1, 168, 238, 15.1, 6, Right, "Page:"},
        {"Memo4", "memo", p1, 184.8, 238, 9.2, 6, LibraryFont, "[Page#]/2"},
        {"PRINT_TITLE_FIELD", "memo", p1, 32, 239, 132, 5, Bold | CentredInBand | AutoWidth, "Filename"},
        {"Memo27", "memo", p1, 0.5, 246, 195, 4, Pt8 | CentredInBand | AutoWidth, kDisclaimer},
        {"FRAME2", "shape", p2, 1, 1, 194, 232, WhiteFill, ""},
        {"Memo3", "memo", p2, 168, 238, 15.1, 6, Right, "Page:"},
        {"Memo2", "memo", p2, 184.8, 238, 9.2, 6, LibraryFont, "[Page#]/2"},
        {"PRINT_TITLE_FIELD2", "memo", p2, 29, 239, 138, 5, Bold | CentredInBand | AutoWidth, "Filename"},
        {"Memo1", "memo", p2, 0.5, 248, 195, 4, Pt8 | CentredInBand | AutoWidth, kDisclaimer},
    };
    // Labels of the motor data: six rows from 109 to 139.
    Column(r, "memo", p1, {"FLD01", "FLD02", "FLD03", "FLD04", "FLD05", "FLD06"}, 2, 109, 6, 51, 5, Plain,
           {"Cost per kWh:", "Motor Power:", "Motor Efficiency:", "Drive Efficiency:", "Power Company Incentive:",
            "Variable Frequency Drive Cost:"});
    // Same start and step as the labels above, so each value stands level with its label. All six
    // share one placeholder text.
    Column(r, "memo", p1,
           {"KWHR_FIELD", "MTRHP_FIELD", "MTREFF_FIELD", "VFDEFF_FIELD", "INCENTIVE_FIELD", "VFDCOST_FIELD"}, 54,
           109, 6, 24, 5, Right, {"$ 0,000"});
    // Ten rows 5 mm apart, from 110 to 155; the hours and percentage columns below use the same
    // rows.
    Column(r, "memo", p1,
           {"Memo17", "Memo18", "Memo19", "Memo20", "Memo21", "Memo22", "Memo23", "Memo24", "Memo25", "Memo26"},
           111, 110, 5, 11, 5, Right, flows);
    // Of the three duty cycle columns only this one has AutoWidth.
    Column(r, "memo", p1,
           {"TIMEH_100", "TIMEH_90", "TIMEH_80", "TIMEH_70", "TIMEH_60", "TIMEH_50", "TIMEH_40", "TIMEH_30",
            "TIMEH_20", "TIMEH_10"},
           138, 110, 5, 11, 5, Right | AutoWidth, flows);
    Column(r, "memo", p1,
           {"TIMEP_100", "TIMEP_90", "TIMEP_80", "TIMEP_70", "TIMEP_60", "TIMEP_50", "TIMEP_40", "TIMEP_30",
            "TIMEP_20", "TIMEP_10"},
           160, 110, 5, 11, 5, Right, flows);
    Column(r, "memo", p1,
           {"COMPARE_SYSTEM_01", "COMPARE_SYSTEM_02", "COMPARE_SYSTEM_03", "COMPARE_SYSTEM_04", "COMPARE_SYSTEM_05",
            "COMPARE_SYSTEM_06"},
           2, 156, 5, 51, 5, Plain,
           {"No Speed Control:", "Variable Frequency Drive:", "Outlet Damper Control:", "Inlet Vane Control:",
            "Custom Control 1:", "Custom Control 2:"});
    Column(r, "memo", p1,
           {"COMPARE_SYSTEM_01C", "COMPARE_SYSTEM_02C", "COMPARE_SYSTEM_03C", "COMPARE_SYSTEM_04C",
            "COMPARE_SYSTEM_05C", "COMPARE_SYSTEM_06C"},
           54, 156, 5, 24, 5, Right, {"$ 0,000"});
    // Five rows, not six: the variable frequency drive is what the others are compared with, so it
    // has no row here.
    Column(r, "memo", p1,
           {"PAYBACK_SYSTEM_01", "PAYBACK_SYSTEM_02", "PAYBACK_SYSTEM_03", "PAYBACK_SYSTEM_04", "PAYBACK_SYSTEM_05"},
           109, 189, 5, 51, 5, Plain,
           {"No Speed Control:", "Outlet Damper:", "Inlet Vane:", "Custom Control 1:", "Custom Control 2:"});
    Column(r, "memo", p1,
           {"SYSTEM_01_PAYBACK", "SYSTEM_02_PAYBACK", "SYSTEM_03_PAYBACK", "SYSTEM_04_PAYBACK", "SYSTEM_05_PAYBACK"},
           161, 189, 5, 28, 5, Right, {"$ 0,000"});
    // The drive has no row here either, so the numbers shift against the cost column:
    // COMPARE_SYSTEM_02S is the outlet damper, while COMPARE_SYSTEM_02 is the variable frequency
    // drive.
    Column(r, "memo", p1,
           {"COMPARE_SYSTEM_01S", "COMPARE_SYSTEM_02S", "COMPARE_SYSTEM_03S", "COMPARE_SYSTEM_04S",
            "COMPARE_SYSTEM_05S"},
           2, 199, 5, 47, 5, Plain,
           {"No Speed Control:", "Outlet Damper Control:", "Inlet Vane Control:", "Custom Control 1:",
            "Custom Control 2:"});
    Column(r, "memo", p1,
           {"COMPARE_SYSTEM_01CS", "COMPARE_SYSTEM_02CS", "COMPARE_SYSTEM_03CS", "COMPARE_SYSTEM_04CS",
            "COMPARE_SYSTEM_05CS"},
           50, 199, 5, 29, 5, Right, {"$ 0,000"});
    // The pictures start at 4, 80 and 156 mm. The last ends at 231.5, inside FRAME2, which ends at
    // 233.
    Column(r, "picture", p2, {"RIVUVE_PICTURE1", "RIVUVE_PICTURE2", "RIVUVE_PICTURE3"}, 7, 4, 76, 180.9, 75.5, Plain,
           {""});
    return r;
}

// Report units are 96 to the inch: 25.4 mm gives 96 units, and the band width of 195.9 mm about
// 740.4.
double Units(double mm)
{
    return mm * 96 / 25.4;
}

// Reads the report of the window the base fixture made. Both helpers go through window, so they
// must not be called while it is null.
class FanReportLayoutTest : public FanWindowTest {
protected:
    report::TrptReport& Report() const { return *window->RivuveReport; }
    // The tests check the result for null before using it, so a name missing from the layout fails
    // the test instead of crashing it.
    report::TrptComponent* Object(const std::string& name) const { return Report().FindObject(name); }
};

TEST_F(FanReportLayoutTest, EveryDesignedObjectIsAtItsPlaceWithItsLookAndText)
{
    // A failed ASSERT leaves the whole test, so a missing object or one of the wrong class hides
    // the rows after it; a failed EXPECT lets the remaining checks run. The trace names the row in
    // either case.
    for (const Designed& row : Transcription()) {
        SCOPED_TRACE(row.name);
        report::TrptComponent* object = Object(row.name);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->Parent(), nullptr);
        EXPECT_EQ(object->Parent()->Name(), row.band);
        // 0.01 units is less than 0.003 mm, so a row that is off by the table's smallest step, 0.1
        // mm or about 0.38 units, fails.
        EXPECT_NEAR(object->Left(), Units(row.x), 0.01);
        EXPECT_NEAR(object->Top(), Units(row.y), 0.01);
        EXPECT_NEAR(object->Width(), Units(row.w), 0.01);
        EXPECT_NEAR(object->Height(), Units(row.h), 0.01);
        EXPECT_TRUE(object->Visible());
        ASSERT_NE(dynamic_cast<report::TrptView*>(object), nullptr);
        if (row.kind == "memo") {
            auto* memo = dynamic_cast<report::TrptMemoView*>(object);
            ASSERT_NE(memo, nullptr);
            // The memo's text ends every line with a line break, so "To:" is read back as
            // "To:\r\n", while an empty memo has no line and stays empty.
            EXPECT_EQ(rtl::WideToUtf8(memo->Text()), row.text.empty() ? "" : row.text + "\r\n");
            const gui::TFont& font = *memo->Font();
            EXPECT_EQ(font.Name(), "Arial");
            // Pt12 wins over Pt8 should a row carry both.
            EXPECT_EQ(font.Size(), row.look & Pt12 ? 12 : row.look & Pt8 ? 8 : 10);
            EXPECT_EQ(font.Color(), gui::clBlack);
            // The style is a bit set with one bit per font style. It is compared whole, so an
            // italic or struck-out font fails as well.
            const gui::TFontStyles style = (row.look & Bold ? 1u << gui::fsBold : 0u)
                                         | (row.look & Underlined ? 1u << gui::fsUnderline : 0u);
            EXPECT_EQ(font.Style(), style);
            // Right is looked at first, so it would win over CentredInBand.
            const report::TrptHAlign align = row.look & Right           ? report::haRight
                                           : row.look & CentredInBand ? report::haCenter
                                                                       : report::haLeft;
            EXPECT_EQ(memo->HAlign, align);
            if (row.look & CentredInBand) {
                // Checks the table row itself; the position checks above tie the object to it.
                // PRINT_TITLE_FIELD, for example, has its centre at 32 + 132 / 2 = 98 mm, against
                // 97.95 for the middle of the band.
                EXPECT_NEAR(row.x + row.w / 2, 195.9 / 2, 0.1) << "a width that follows the text keeps this centre";
            }
            EXPECT_EQ(memo->AutoWidth, (row.look & AutoWidth) != 0);
            EXPECT_EQ(memo->DisplayFormat()->DecimalSeparator, row.look & DecimalPoint ? "." : "");
            EXPECT_EQ(memo->ParentFont(), (row.look & LibraryFont) != 0);
        } else if (row.kind == "shape") {
            auto* shape = dynamic_cast<report::TrptShapeView*>(object);
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->Shape(), report::skRectangle);
            EXPECT_EQ(shape->Frame()->Color(), row.look & SilverFrame ? gui::clSilver : gui::clBlack);
            EXPECT_EQ(shape->Color(), row.look & WhiteFill ? gui::clWhite : gui::clNone);
        } else {
            auto* picture = dynamic_cast<report::TrptPictureView*>(object);
            ASSERT_NE(picture, nullptr);
            // The layout stores these pictures empty.
            EXPECT_EQ(picture->Picture()->Graphic(), nullptr);
            // Without automatic sizing an image put in later cannot change the designed box; it is
            // stretched to fit and keeps its proportions.
            EXPECT_FALSE(picture->AutoSize());
            EXPECT_TRUE(picture->Stretched());
            EXPECT_TRUE(picture->KeepAspectRatio());
        }
    }
}

// The title picture takes its size from its bitmap: 396 x 95 units, the 104.8 x 25.1 mm of the design.
TEST_F(FanReportLayoutTest, TheTitleIsABitmapOfTheProductTitleOnWhiteThatSizesItsObject)
{
    auto* logo = dynamic_cast<report::TrptPictureView*>(Object("MAIN_LOGO"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Parent()->Name(), "ReportTitle1");
    EXPECT_NEAR(logo->Left(), Units(89), 0.01);
    EXPECT_NEAR(logo->Top(), Units(1), 0.01);
    EXPECT_EQ(logo->Width(), 396);
    EXPECT_EQ(logo->Height(), 95);
    // Ties the exact unit sizes above to the design's rounded millimetres: 396 units are 104.775
    // mm and 95 units about 25.14 mm, hence the tolerance of 0.05.
    EXPECT_NEAR(logo->Width() * 25.4 / 96, 104.8, 0.05);
    EXPECT_NEAR(logo->Height() * 25.4 / 96, 25.1, 0.05);
    EXPECT_TRUE(logo->AutoSize());
    EXPECT_FALSE(logo->Stretched());
    EXPECT_FALSE(logo->KeepAspectRatio());
    auto* bitmap = dynamic_cast<gui::TBitmap*>(logo->Picture()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    // These two must stop the test, because the pixel reads below go up to column 395 and row 94.
    ASSERT_EQ(bitmap->Width(), 396);
    ASSERT_EQ(bitmap->Height(), 95);
    gui::TCanvas& canvas = *bitmap->Canvas();
    // The four corners stand for the background.
    for (const auto& [x, y] : {std::pair{0, 0}, {395, 0}, {0, 94}, {395, 94}})
        EXPECT_EQ(canvas.Pixels(x, y), gui::clWhite);
    // Counts pixels whose lowest byte, the red part of a colour, is below half. The bitmap has
    // 37,620 pixels, so a blank or nearly blank title stays under the limit of 1000.
    int dark = 0;
    for (int y = 0; y < 95; ++y)
        for (int x = 0; x < 396; ++x)
            dark += (canvas.Pixels(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 1000) << "the title's letters";
}

TEST_F(FanReportLayoutTest, TheLayoutHoldsTheDesignedObjectsAndNoOthers)
{
    // The objects without a row in the transcription: the pages, their bands and the title
    // picture.
    std::set<std::string> designed{"Data", "Page1", "Page2", "ReportTitle1", "ReportTitle2", "MAIN_LOGO"};
    for (const Designed& row : Transcription())
        designed.insert(row.name);
    std::set<std::string> present;
    for (report::TrptComponent* object : Report().AllObjects())
        present.insert(object->Name());
    // Equality works both ways: a designed object missing from the layout fails, and so does one
    // added to the layout without a row in Transcription().
    EXPECT_EQ(present, designed);
}

// The page numbers, "[Page#]/2", need their brackets evaluated. In every other memo brackets must
// stay plain text, or a customer name containing "[Page#]" would not print as typed.
TEST_F(FanReportLayoutTest, OnlyThePageNumbersAllowExpressions)
{
    std::vector<std::string> allowing;
    for (report::TrptComponent* object : Report().AllObjects())
        if (auto* memo = dynamic_cast<report::TrptCustomMemoView*>(object); memo && memo->AllowExpressions)
            allowing.push_back(memo->Name());
    // Sorted, so that the order in which the report lists its objects does not matter.
    std::sort(allowing.begin(), allowing.end());
    EXPECT_EQ(allowing, (std::vector<std::string>{"Memo2", "Memo4"}));
}

TEST_F(FanReportLayoutTest, BothPagesAreUsLetterWithTenMillimetreMarginsAndOneTitleBand)
{
    for (const char* name : {"Page1", "Page2"}) {
        SCOPED_TRACE(name);
        auto* page = dynamic_cast<report::TrptReportPage*>(Object(name));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PaperSize(), 1);
        // US letter, 8.5 by 11 inches, in millimetres.
        EXPECT_DOUBLE_EQ(page->PaperWidth(), 215.9);
        EXPECT_DOUBLE_EQ(page->PaperHeight(), 279.4);
        EXPECT_EQ(page->Orientation(), gui::poPortrait);
        for (double margin : {page->LeftMargin(), page->RightMargin(), page->TopMargin(), page->BottomMargin()})
            EXPECT_EQ(margin, 10);
        // name[4] is the page's digit, so "Page1" leads to "ReportTitle1". This works only while
        // the names have the form "Page" and one digit.
        const std::string band = std::string("ReportTitle") + name[4];
        auto* title = dynamic_cast<report::TrptReportTitle*>(Object(band));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Parent(), page);
        // The band is 5.4 mm lower than the 259.4 mm left between the margins, and exactly as wide
        // as the paper without them: 215.9 - 20 = 195.9.
        EXPECT_NEAR(title->Height(), Units(254), 0.01);
        EXPECT_NEAR(title->Width(), Units(195.9), 0.01);
    }
    auto* data = dynamic_cast<report::TrptDataPage*>(Object("Data"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Width(), 1000);
    EXPECT_EQ(data->Height(), 1000);
    // The data page belongs to the layout but holds no objects.
    EXPECT_TRUE(data->Objects().empty());
}

TEST_F(FanReportLayoutTest, TheReportKeepsItsSettingsAndCallsTheWindowBeforePrintingEachObject)
{
    report::TrptReport& report = Report();
    EXPECT_EQ(report.Name(), "RivuveReport");
    EXPECT_EQ(report.ScriptLanguage(), "ZododuVudizu");
    // The stored script has an empty body.
    EXPECT_EQ(report.ScriptText()->Text(), "begin\r\nend.\r\n");
    EXPECT_EQ(report.ReportOptions()->Description()->Text(), "Standard Report\r\n");
    using report::TrptPreviewButton;
    // Builds the expected set with one bit per button. The comparison is exact, so a button too
    // many in the preview fails like one too few.
    unsigned buttons = 0;
    for (TrptPreviewButton button : {report::pbPrint, report::pbZoom, report::pbFind, report::pbOutline,
                                     report::pbPageSetup, report::pbTools, report::pbNavigator})
        buttons |= 1u << button;
    EXPECT_EQ(report.PreviewOptions()->Buttons, buttons);
    EXPECT_EQ(report.PreviewOptions()->Zoom, 1.0);
    EXPECT_EQ(report.PrintOptions()->Printer, "Default");
    EXPECT_EQ(report.IniFile(), "\\Software\\Zazi Zazarev");
    EXPECT_FALSE(report.StoreInDFM());
    // Reading the layout left no error behind.
    EXPECT_TRUE(report.Errors().Count() == 0);
    // The handler is compared together with its object: it must be this method bound to this very
    // window.
    EXPECT_EQ(report.OnBeforePrint, rtl::MethodOf<&analysis::TFANFORM::RivuveReportBeforePrint>(window));
}

TEST_F(FanReportLayoutTest, TheFiltersKeepTheirStoredSettings)
{
    // The order matters: entry k must be the filter that ExportFilter(k) returns, for every k
    // below ExportFormatCount. The window's own lookup is thus checked against its fields.
    const std::vector<std::pair<std::string, report::TrptCustomExportFilter*>> filters{
        {"rptPDFExport1", window->rptPDFExport1},   {"rptRTFExport1", window->rptRTFExport1},
        {"rptHTMLExport1", window->rptHTMLExport1}, {"rptGIFExport1", window->rptGIFExport1},
        {"rptBMPExport1", window->rptBMPExport1},   {"rptJPEGExport1", window->rptJPEGExport1},
        {"rptTIFFExport1", window->rptTIFFExport1}, {"rptHTMLExport2", &Named<exporting::TrptHTMLExport>("rptHTMLExport2")}};
    for (std::size_t k = 0; k < filters.size(); ++k) {
        const auto& [name, filter] = filters[k];
        SCOPED_TRACE(name);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->Name(), name);
        EXPECT_TRUE(filter->UseFileCache());
        EXPECT_TRUE(filter->ShowProgress());
        EXPECT_TRUE(filter->OverwritePrompt());
        if (k < analysis::ExportFormatCount) {
            EXPECT_EQ(window->ExportFilter(int(k)), filter);
        }
    }
    // Just past the last format and below the first there is no filter, and the lookup answers
    // null instead of failing.
    EXPECT_EQ(window->ExportFilter(analysis::ExportFormatCount), nullptr);
    EXPECT_EQ(window->ExportFilter(-1), nullptr);
    // Made in the window's order, they join the library's filters so: the order a preview's export menu
    // lists them in.
    std::vector<std::string> registered;
    // The whole registry is compared, so a filter registered from anywhere else, or one left over
    // from an earlier window, would show up here.
    report::TrptExportFilterCollection& registry = report::ExportFilterRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        registered.push_back(registry.Items(i).Filter->Name());
    EXPECT_EQ(registered, (std::vector<std::string>{"rptJPEGExport1", "rptTIFFExport1", "rptHTMLExport1", "rptPDFExport1",
                                                    "rptBMPExport1", "rptGIFExport1", "rptRTFExport1", "rptHTMLExport2"}));

    const exporting::TrptPDFExport& pdf = *window->rptPDFExport1;
    EXPECT_FALSE(pdf.PrintOptimized);
    EXPECT_FALSE(pdf.Outline);
    EXPECT_FALSE(pdf.Background);
    EXPECT_TRUE(pdf.HTMLTags);
    // The stored texts are a single space, not empty.
    EXPECT_EQ(pdf.Author, u" ");
    EXPECT_EQ(pdf.Subject, u" ");
    EXPECT_EQ(pdf.Creator, u" ");
    EXPECT_EQ(pdf.ProtectionFlags, exporting::kAllPDFPermissions);
    for (bool off : {pdf.HideToolbar, pdf.HideMenubar, pdf.HideWindowUI, pdf.FitWindow, pdf.CenterWindow,
                     pdf.PrintScaling})
        EXPECT_FALSE(off);
    const exporting::TrptRTFExport& rtf = *window->rptRTFExport1;
    EXPECT_TRUE(rtf.ExportEMF);
    EXPECT_TRUE(rtf.Wysiwyg);
    EXPECT_FALSE(rtf.SuppressPageHeadersFooters);
    EXPECT_EQ(rtf.HeaderFooterMode, exporting::hfText);
    EXPECT_FALSE(rtf.AutoSize);
    // Both HTML filters must have the same settings, the one found by name as well as the one the
    // window has a field for.
    for (const exporting::TrptHTMLExport* html :
         {window->rptHTMLExport1, &Named<exporting::TrptHTMLExport>("rptHTMLExport2")}) {
        EXPECT_TRUE(html->FixedWidth);
        EXPECT_FALSE(html->Background);
        EXPECT_FALSE(html->Centered);
        EXPECT_TRUE(html->EmptyLines);
    }
}

TEST_F(FanReportLayoutTest, TheStoredLayoutIsWellFormedXml)
{
    // Checks the layout as it is stored in the program, independently of the report's own reader.
    const auto layout = classes::FindResource("RIVUVEREPORT", classes::RT_RCDATA);
    ASSERT_TRUE(layout);
    // The "-" makes xmllint read the layout from its standard input, and --noout keeps it from
    // echoing the document, so what it prints is the error. Only well-formedness is tested, not
    // whether the classes and properties exist.
    const testsupport::ToolResult lint = testsupport::RunTool({"xmllint", "--noout", "-"}, *layout);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

// A layout the reader cannot take whole leaves no half-made window: its creation fails with the reader's
// message, and no window is the program's.
TEST_F(FanReportLayoutTest, ADamagedLayoutFailsTheWindowsCreationWithTheReadersMessage)
{
    // The fixture's window goes first, and the pointer is cleared so that the check for null after
    // each failed creation means something.
    delete window;
    window = nullptr;
    // Two kinds of damage: XML that breaks off inside an attribute's value, and well-formed XML
    // that names a class the report does not know.
    const std::string cases[] = {"<?xml version=\"1.0\"?><TrptReport><TrptReportPage Name=\"P",
                                 "<?xml version=\"1.0\"?><TrptReport><TrptNoSuchView Name=\"X\"/></TrptReport>"};
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        // The entry points into damaged without owning the bytes, so both must live until the
        // entry is unregistered. It has the type and name of the real layout, and the test relies
        // on the window finding this one instead.
        const classes::TResourceEntry entry{classes::RT_RCDATA, nullptr, 0, "RIVUVEREPORT", damaged.data(),
                                            damaged.size()};
        classes::RegisterResources(&entry, 1);
        std::string message;
        try {
            // When the constructor throws, the assignment does not happen and window stays null.
            window = new analysis::TFANFORM(gui::Application());
        } catch (const rtl::Exception& error) {
            message = error.what();
        }
        // Stands after the catch so that it runs whether or not the creation failed. Otherwise the
        // next case, and the intact window at the end, would still find this entry.
        classes::UnregisterResources(&entry);
        // rfind with position 0 looks only at the start, so this asks whether the message begins
        // with the library's heading and a line break.
        EXPECT_EQ(message.rfind(report::rptGetResources().Get("clErrors") + "\r\n", 0), 0u) << message;
        // The 2 is the line break: something must follow the heading.
        EXPECT_GT(message.size(), report::rptGetResources().Get("clErrors").size() + 2) << "the reader's own words";
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(analysis::FANFORM(), nullptr);
        // The failure reaches the caller as the exception alone, and no message of the window's is
        // shown as well.
        EXPECT_TRUE(Messages().empty());
    }
    // With the damaged entries gone the window can be made again, so the failures left nothing
    // behind that blocks a new one. It also gives the fixture a live window again.
    window = new analysis::TFANFORM(gui::Application());
    EXPECT_EQ(analysis::FANFORM(), window);
}

}  // namespace
}  // namespace fantest

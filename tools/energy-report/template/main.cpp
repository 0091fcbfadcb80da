// report-template: writes the energy report's layout, the resource RIVUVEREPORT the analysis window
// loads into its report.
//
//   report-template resources/RCDATA/RIVUVEREPORT.xml
//   report-template --verify resources/RCDATA/RIVUVEREPORT.xml   exit 1 unless the file is what it writes
//
// Two US Letter pages with one title band each: page 1 the letterhead, the customer and preparer blocks,
// the operating data, the duty cycle, the yearly costs, savings and paybacks; page 2 the three graph
// pictures. Every memo fills from the analysis window's before-print handler, so none evaluates
// bracketed text but the two page numbers: a customer's "[x]" must print as typed. The title picture is
// drawn here with the platform's drawing in Liberation Sans and stored with the layout as a bitmap.
// Run it again by hand when the layout or the title changes.

#include "analysis/Globals.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptBand.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "tools/common/ProgramLibraries.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The picture is drawn at one pixel per report unit: 396 / 96 * 25.4 is 104.8 mm and 95 / 96 *
// 25.4 is 25.1 mm, the size FirstPage gives MAIN_LOGO. Change both places together.
constexpr int kTitleWidth = 396;
constexpr int kTitleHeight = 95;
// A fixed date keeps the written file the same from one run to the next.
constexpr double kLayoutDate = 45292.0;

// Millimetres as report units (1/96 inch).
double Units(double mm)
{
    // 25.4 mm gives 96 units, so a band height of 254 mm becomes 960.
    return mm * 96 / 25.4;
}

// Flags are joined with | and kept as a plain unsigned in Object::look. NewMemo reads the text
// flags and NewShape reads the frame and fill flags; a flag that does not suit the object's kind
// has no effect.
enum Look : unsigned {
    Plain = 0,
    Bold = 1 << 0,
    Underlined = 1 << 1,
    RightAligned = 1 << 2,
    AutoWidth = 1 << 3,
    // Centred text on an object centred in its band: a width that follows the text keeps the centre.
    CentredInBand = 1 << 4,
    // With neither Points12 nor Points8 the text is 10 points.
    Points12 = 1 << 5,
    Points8 = 1 << 6,
    PointDecimal = 1 << 7,
    // The page numbers: the library's font, and the one text that is an expression.
    PageNumber = 1 << 8,
    SilverFrame = 1 << 9,
    WhiteFill = 1 << 10,
};

enum class Kind { Memo, Shape, Picture };

// The brace lists in FirstPage, SecondPage and AddColumn fill these fields by position, so a new
// field belongs at the end or all those lists must change with it.
struct Object {
    Kind kind;
    std::string name;
    // Millimetres from the band's top left corner; Layout::Add turns them into report units.
    double x, y, w, h;
    unsigned look;
    // Only memos use the text; shapes and pictures pass an empty one.
    std::string text;
};

// Turns the object lists into report objects. NewPage must come first, because Add needs the band
// it returns. Each object is constructed with the report and attached to a parent, and nothing
// here deletes it. The report is held by reference and must outlive the Layout.
class Layout {
public:
    explicit Layout(report::TrptReport& report) : report_(report) {}

    report::TrptReportTitle& NewPage(const std::string& page, const std::string& band)
    {
        auto* reportPage = new report::TrptReportPage(&report_);
        reportPage->SetName(page);
        reportPage->SetParent(&report_);
        reportPage->SetOrientation(gui::poPortrait);
        reportPage->SetPaperSize(1);
        reportPage->SetMargins(10, 10, 10, 10);
        auto* title = new report::TrptReportTitle(&report_);
        title->SetName(band);
        title->SetParent(reportPage);
        // The band takes the full width between the margins: Letter is 215.9 mm wide, less 10 mm
        // on each side leaves 195.9. Of the 279.4 mm height the margins leave 259.4, so a band of
        // 254 still fits on one page.
        title->SetBounds(0, 0, Units(195.9), Units(254));
        return *title;
    }

    void Add(report::TrptReportTitle& band, const Object& object)
    {
        // Each Kind has a case below that sets view before it is used; a new Kind needs its own
        // case.
        report::TrptView* view = nullptr;
        switch (object.kind) {
        case Kind::Memo:
            view = NewMemo(object);
            break;
        case Kind::Shape:
            view = NewShape(object);
            break;
        case Kind::Picture:
            view = new report::TrptPictureView(&report_);
            break;
        }
        view->SetName(object.name);
        view->SetParent(&band);
        view->SetBounds(Units(object.x), Units(object.y), Units(object.w), Units(object.h));
    }

private:
    // Translates the look flags into memo properties. The caller still has to give the memo its
    // name, parent and bounds.
    report::TrptView* NewMemo(const Object& object)
    {
        auto* memo = new report::TrptMemoView(&report_);
        memo->SetText(object.text);
        memo->AllowExpressions = (object.look & PageNumber) != 0;
        memo->AutoWidth = (object.look & AutoWidth) != 0;
        if (object.look & RightAligned)
            memo->HAlign = report::haRight;
        // Tested after RightAligned, so centring wins if an object ever carries both.
        if (object.look & CentredInBand)
            memo->HAlign = report::haCenter;
        if (object.look & PointDecimal)
            memo->DisplayFormat()->DecimalSeparator = ".";
        // A page number memo skips this whole block and keeps the font and the parent font setting
        // the library gave it.
        if (!(object.look & PageNumber)) {
            gui::TFont& font = *memo->Font();
            font.SetName("Arial");
            // Points12 is tested first, so it wins over Points8.
            font.SetSize(object.look & Points12 ? 12 : object.look & Points8 ? 8 : 10);
            // The font style is a set with one bit per gui style value. The Look bits are numbered
            // independently, so each is translated and not copied across.
            gui::TFontStyles style = 0;
            if (object.look & Bold)
                style |= 1u << gui::fsBold;
            if (object.look & Underlined)
                style |= 1u << gui::fsUnderline;
            font.SetStyle(style);
            // Marks the font set above as the memo's own, so that it does not follow the band's.
            memo->SetParentFont(false);
        }
        return memo;
    }

    // A shape without SilverFrame or WhiteFill keeps the library's own frame colour and fill.
    report::TrptView* NewShape(const Object& object)
    {
        auto* shape = new report::TrptShapeView(&report_);
        if (object.look & SilverFrame)
            shape->Frame()->SetColor(gui::clSilver);
        if (object.look & WhiteFill)
            shape->SetColor(gui::clWhite);
        return shape;
    }

    report::TrptReport& report_;
};

// The rows of a column of objects: names[k] at y + k * step.
void AddColumn(std::vector<Object>& objects, Kind kind, const std::vector<std::string>& names,
               const std::vector<std::string>& texts, double x, double y, double step, double w, double h,
               unsigned look)
{
    // The count comes from names, so texts must hold at least as many entries. With y 109 and step
    // 6 the rows lie at 109, 115, 121 and so on.
    for (std::size_t k = 0; k < names.size(); ++k)
        objects.push_back({kind, names[k], x, y + double(k) * step, w, h, look, texts[k]});
}

std::vector<std::string> Repeated(const std::string& text, std::size_t count)
{
    return std::vector<std::string>(count, text);
}

// Must run in the same order as FlowNames, from 100 down to 10, because both are paired row by row
// in the duty cycle table.
const std::vector<std::string> kFlows = {"100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%", "20%", "10%"};

// The stem "TIMEH_" gives TIMEH_100, TIMEH_90 and so on down to TIMEH_10, ten names without zero
// padding.
std::vector<std::string> FlowNames(const std::string& stem)
{
    std::vector<std::string> names;
    for (int p = 100; p >= 10; p -= 10)
        names.push_back(stem + std::to_string(p));
    return names;
}

// Both ends are included and numbers below 10 get a leading zero: "COMPARE_SYSTEM_", 1, 6, "C"
// gives COMPARE_SYSTEM_01C to COMPARE_SYSTEM_06C, while "Memo", 17, 26 gives Memo17 to Memo26. The
// list is empty if last is below first.
std::vector<std::string> Numbered(const std::string& stem, int first, int last, const std::string& suffix = "")
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back(stem + (n < 10 ? "0" : "") + std::to_string(n) + suffix);
    return names;
}

const std::string kDisclaimer = "This Rivuve Estimation is based on available data, we assume no responsibility for "
                                "the accuracy of the supplied data on this report.";

// Objects join the band in list order. Shapes stand ahead of the texts that lie on them, above all
// the white-filled FRAME1, so keep that order when adding objects.
std::vector<Object> FirstPage()
{
    std::vector<Object> o;
    o.push_back({Kind::Picture, "COMPANY_LOGO_FIELD", 3, 0, 65.9, 21.3, Plain, ""});
    o.push_back({Kind::Picture, "MAIN_LOGO", 89, 1, 104.8, 25.1, Plain, ""});
    o.push_back({Kind::Memo, "COMPANY_INFO_FIELD", 3, 23, 66, 29, Plain, "Company Name"});
    o.push_back({Kind::Memo, "TO_Field", 3, 56, 9, 5, Bold | AutoWidth, "To:"});
    // The frame is about 1 mm larger on each side than CUSTOMER_INFO_FIELD, which lies inside it;
    // the preparer's frame and text on the right are paired in the same way. Move or resize them
    // together.
    o.push_back({Kind::Shape, "SHAPE2", 13.2, 56, 72, 30, SilverFrame, ""});
    o.push_back({Kind::Memo, "CUSTOMER_INFO_FIELD", 14, 57, 70, 28, Plain, ""});
    o.push_back({Kind::Memo, "PREPARED_BY_FIELD", 93, 56, 24, 5, Bold | AutoWidth, "Prepared by:"});
    o.push_back({Kind::Shape, "PREPARED_BY_SHAPE", 118.6, 56, 72, 30, SilverFrame, ""});
    o.push_back({Kind::Memo, "PREPBY_INFO_FIELD", 119.6, 57, 70, 28, Plain, ""});
    o.push_back({Kind::Memo, "APPLICATION_TYPE", 2, 88, 37, 5, Points12 | Bold, "Fan Application"});
    o.push_back({Kind::Memo, "PROJECTNM01", 91, 88, 25, 5, Bold | RightAligned | AutoWidth, "Project Name:"});
    o.push_back({Kind::Memo, "PROJECT_NO_FIELD", 117, 88, 32, 5, Bold | AutoWidth | PointDecimal, "-"});
    // Spans 95 to 233 mm and holds everything from the operating hours down to the savings; the
    // page number, file name and disclaimer lie below it.
    o.push_back({Kind::Shape, "FRAME1", 0, 95, 196, 138, WhiteFill, ""});
    o.push_back({Kind::Memo, "LBLAH01", 2, 96, 58, 5, Bold | AutoWidth, "Total Annual Hours of Operation: "});
    o.push_back({Kind::Memo, "HOURS_OF_OPERATION", 61, 96, 22, 5, AutoWidth, "8736 Hours"});
    o.push_back({Kind::Memo, "HDR04", 103, 96, 76, 5, Bold | Underlined, "Duty Cycle"});
    o.push_back({Kind::Memo, "HDR01", 2, 102, 89, 5, Bold | Underlined, "Operation / Motor / VFD Data"});
    o.push_back({Kind::Memo, "HDR05", 103, 103, 19, 5, Bold | Underlined | RightAligned, "% Flow"});
    o.push_back({Kind::Memo, "HDR06", 128, 103, 21, 5, Bold | Underlined | RightAligned, "Time (Hrs)"});
    o.push_back({Kind::Memo, "HDR07", 156, 103, 16, 5, Bold | Underlined | RightAligned, "Time (%)"});
    // Labels and values are two separate columns that line up only because they share the start
    // 109 and the step 6: FLD03 and MTREFF_FIELD both lie at 121.
    AddColumn(o, Kind::Memo, Numbered("FLD", 1, 6),
              {"Cost per kWh:", "Motor Power:", "Motor Efficiency:", "Drive Efficiency:", "Power Company Incentive:",
               "Variable Frequency Drive Cost:"},
              2, 109, 6, 51, 5, Plain);
    AddColumn(o, Kind::Memo,
              {"KWHR_FIELD", "MTRHP_FIELD", "MTREFF_FIELD", "VFDEFF_FIELD", "INCENTIVE_FIELD", "VFDCOST_FIELD"},
              Repeated("$ 0,000", 6), 54, 109, 6, 24, 5, RightAligned);
    // The three duty cycle columns share start 110 and step 5. The 50% row is the sixth, at 110 +
    // 5 * 5 = 135, and holds Memo22, TIMEH_50 and TIMEP_50.
    AddColumn(o, Kind::Memo, Numbered("Memo", 17, 26), kFlows, 111, 110, 5, 11, 5, RightAligned);
    AddColumn(o, Kind::Memo, FlowNames("TIMEH_"), kFlows, 138, 110, 5, 11, 5, RightAligned | AutoWidth);
    AddColumn(o, Kind::Memo, FlowNames("TIMEP_"), kFlows, 160, 110, 5, 11, 5, RightAligned);
    o.push_back({Kind::Memo, "HDR02", 2, 148, 76, 5, Bold | Underlined, "Annual Rivuve Cost per Control Method"});
    // The suffix keeps the comparison names apart: none for cost labels, C for cost values, S for
    // savings labels and CS for savings values.
    AddColumn(o, Kind::Memo, Numbered("COMPARE_SYSTEM_", 1, 6),
              {"No Speed Control:", "Variable Frequency Drive:", "Outlet Damper Control:", "Inlet Vane Control:",
               "Custom Control 1:", "Custom Control 2:"},
              2, 156, 5, 51, 5, Plain);
    AddColumn(o, Kind::Memo, Numbered("COMPARE_SYSTEM_", 1, 6, "C"), Repeated("$ 0,000", 6), 54, 156, 5, 24, 5,
              RightAligned);
    // Runs from 179 to 216 mm. The last payback row starts at 189 + 4 * 5 = 209 and ends at 214,
    // so a sixth row would need a taller frame.
    o.push_back({Kind::Shape, "Shape1", 107, 179, 84, 37, SilverFrame, ""});
    o.push_back({Kind::Memo, "HDR08", 109, 180, 76, 5, Bold | Underlined, "Payback Period VFD Versus:"});
    AddColumn(o, Kind::Memo, Numbered("PAYBACK_SYSTEM_", 1, 5),
              {"No Speed Control:", "Outlet Damper:", "Inlet Vane:", "Custom Control 1:", "Custom Control 2:"}, 109,
              189, 5, 51, 5, Plain);
    AddColumn(o, Kind::Memo, Numbered("SYSTEM_", 1, 5, "_PAYBACK"), Repeated("$ 0,000", 5), 161, 189, 5, 28, 5,
              RightAligned);
    o.push_back({Kind::Memo, "HDR09", 107, 217, 49, 5, Points8, "Includes Company Incentive"});
    o.push_back({Kind::Memo, "HDR03", 2, 191, 101, 5, Bold | Underlined, "Annual Rivuve Savings per Control Method"});
    // The savings have no row for the drive itself, so from the second row on the numbers differ
    // from the cost table: the outlet damper is COMPARE_SYSTEM_03 there and COMPARE_SYSTEM_02S
    // here.
    AddColumn(o, Kind::Memo, Numbered("COMPARE_SYSTEM_", 1, 5, "S"),
              {"No Speed Control:", "Outlet Damper Control:", "Inlet Vane Control:", "Custom Control 1:",
               "Custom Control 2:"},
              2, 199, 5, 47, 5, Plain);
    AddColumn(o, Kind::Memo, Numbered("COMPARE_SYSTEM_", 1, 5, "CS"), Repeated("$ 0,000", 5), 50, 199, 5, 29, 5,
              RightAligned);
    o.push_back({Kind::Memo, "Memo5", 168, 238, 15.1, 6, RightAligned, "Page:"});
    // Only the bracketed part is evaluated; the "/2" is fixed text and must follow if the number
    // of pages changes.
    o.push_back({Kind::Memo, "Memo4", 184.8, 238, 9.2, 6, PageNumber, "[Page#]/2"});
    // The box is centred by its numbers too: 32 + 132 / 2 is 98, about half of the 195.9 mm band.
    // The disclaimer below has the same centre.
    o.push_back({Kind::Memo, "PRINT_TITLE_FIELD", 32, 239, 132, 5, Bold | CentredInBand | AutoWidth, "Filename"});
    o.push_back({Kind::Memo, "Memo27", 0.5, 246, 195, 4, Points8 | CentredInBand | AutoWidth, kDisclaimer});
    return o;
}

// Repeats the first page's footer under different object names, since objects are looked up in the
// report by name.
std::vector<Object> SecondPage()
{
    std::vector<Object> o;
    o.push_back({Kind::Shape, "FRAME2", 1, 1, 194, 232, WhiteFill, ""});
    // The pictures start at 4, 80 and 156 mm, with a gap of 0.5 mm between them. The last ends at
    // 231.5, inside FRAME2, which ends at 233.
    AddColumn(o, Kind::Picture, {"RIVUVE_PICTURE1", "RIVUVE_PICTURE2", "RIVUVE_PICTURE3"}, Repeated("", 3), 7, 4,
              76, 180.9, 75.5, Plain);
    o.push_back({Kind::Memo, "Memo3", 168, 238, 15.1, 6, RightAligned, "Page:"});
    o.push_back({Kind::Memo, "Memo2", 184.8, 238, 9.2, 6, PageNumber, "[Page#]/2"});
    o.push_back({Kind::Memo, "PRINT_TITLE_FIELD2", 29, 239, 138, 5, Bold | CentredInBand | AutoWidth, "Filename"});
    o.push_back({Kind::Memo, "Memo1", 0.5, 248, 195, 4, Points8 | CentredInBand | AutoWidth, kDisclaimer});
    return o;
}

// The product's title in bold black on white, as large as fits with a margin, centred.
std::unique_ptr<gui::TBitmap> TitlePicture()
{
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetPixelFormat(gui::pf24bit);
    bitmap->SetSize(kTitleWidth, kTitleHeight);
    gui::TCanvas& canvas = *bitmap->Canvas();
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect(win::RECT{0, 0, kTitleWidth, kTitleHeight});
    canvas.Font()->SetName("Liberation Sans");
    canvas.Font()->SetStyle(1u << gui::fsBold);
    canvas.Font()->SetColor(gui::clBlack);
    const std::string title = analysis::ProductTitle;
    // Tries heights from 40 down to 9 pixels and stops at the first whose text is at most 380
    // wide, which leaves 8 pixels free on each side. If none fits, the text stays at 9. The
    // negative value asks for the character height without the font's internal leading.
    for (int height = 40; height > 8; --height) {
        canvas.Font()->SetHeight(-height);
        if (canvas.TextWidth(title) <= kTitleWidth - 16)
            break;
    }
    // Cleared only after the white fill, which needs the solid brush; from here on the text is
    // drawn without a background box of its own.
    canvas.Brush()->SetStyle(gui::bsClear);
    // Measured again at the height the loop settled on, so the centring matches what is drawn.
    canvas.TextOut((kTitleWidth - canvas.TextWidth(title)) / 2, (kTitleHeight - canvas.TextHeight(title)) / 2, title);
    return bitmap;
}

void Settings(report::TrptReport& report)
{
    report.SetScriptLanguage("ZododuVudizu");
    // A script with an empty body: the layout itself runs no code.
    report.ScriptText()->SetText("begin\r\nend.");
    report.ReportOptions()->Description()->SetText("Standard Report");
    // Both dates are set explicitly, because a date taken from the clock would make --verify fail
    // on an unchanged layout.
    report.ReportOptions()->CreateDate = kLayoutDate;
    report.ReportOptions()->LastChange = kLayoutDate;
    using report::TrptPreviewButtons;
    TrptPreviewButtons buttons = 0;
    // Each button value is a bit position in the set, so it is shifted before being joined.
    for (report::TrptPreviewButton button : {report::pbPrint, report::pbZoom, report::pbFind, report::pbOutline,
                                             report::pbPageSetup, report::pbTools, report::pbNavigator})
        buttons |= TrptPreviewButtons(1u << button);
    report.PreviewOptions()->Buttons = buttons;
    report.PreviewOptions()->Zoom = 1;
    report.PrintOptions()->Printer = "Default";
    report.SetIniFile("\\Software\\Zazi Zazarev");
    report.SetStoreInDFM(false);
}

// The layout as the report library writes it.
std::string LayoutText()
{
    // Declared ahead of the Layout and the band references, which all point into it.
    report::TrptReport report(nullptr);
    report.Clear();
    Settings(report);
    report.CheckDataPage();
    Layout layout(report);
    report::TrptReportTitle& first = layout.NewPage("Page1", "ReportTitle1");
    for (const Object& object : FirstPage())
        layout.Add(first, object);
    report::TrptReportTitle& second = layout.NewPage("Page2", "ReportTitle2");
    for (const Object& object : SecondPage())
        layout.Add(second, object);

    // Found by the name FirstPage gives it, and it must be a picture there; the cast yields null
    // otherwise. Rename both together.
    auto* logo = dynamic_cast<report::TrptPictureView*>(report.FindObject("MAIN_LOGO"));
    // Without stretching, the title shows at its own pixel size, which already matches the
    // object's bounds.
    logo->SetStretched(false);
    logo->SetKeepAspectRatio(false);
    // Held until the function returns, so the bitmap is still there when the layout is saved.
    const std::unique_ptr<gui::TBitmap> title = TitlePicture();
    logo->Picture()->SetGraphic(title.get());
    logo->SetAutoSize(true);
    rtl::TStringStream text;
    // Comes last, since only what is set before this call reaches the text.
    report.SaveToStream(text);
    return text.DataString();
}

}  // namespace

// Builds the layout in memory, then writes it or compares it with the file. Exit code 0 means
// written or equal, 1 a difference or a library exception, and 2 wrong arguments.
int main(int argc, char** argv)
{
    using namespace std::string_literals;
    // The count is tested first, so argv[1] is read only when it exists. The s suffix makes this a
    // comparison of text and not of pointers.
    const bool verify = argc == 3 && argv[1] == "--verify"s;
    if (argc != 2 && !verify) {
        std::fprintf(stderr, "usage: report-template [--verify] <resources/RCDATA/RIVUVEREPORT.xml>\n");
        return 2;
    }
    const std::string fileName = argv[verify ? 2 : 1];
    try {
        // Lives to the end of the try block, so it is in place before the first report object is
        // made and is still there when the last one goes.
        tools::ProgramLibraries libraries(tools::ProgramLibraries::Reach::Windows);
        // Built before the file is touched: an exception while drawing or saving leaves an
        // existing file as it was.
        const std::string layout = LayoutText();
        if (!verify) {
            rtl::WriteFileAtomically(fileName, layout);
        } else if (std::ifstream file(fileName, std::ios::binary);
                   std::string(std::istreambuf_iterator<char>(file), {}) != layout) {
            // The file was read in binary mode, so a changed line ending counts as a difference. A
            // file that cannot be opened reads as empty and ends up here as well.
            std::fprintf(stderr, "report-template: %s is not the layout this tool writes\n", fileName.c_str());
            return 1;
        }
    } catch (const rtl::Exception& e) {
        std::fprintf(stderr, "report-template: %s\n", e.what());
        return 1;
    }
    return 0;
}

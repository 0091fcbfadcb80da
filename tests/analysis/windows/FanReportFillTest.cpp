// The energy report filled from the analysis window, read from its prepared pages: the default fan
// project's figures, the pump's, the options (customer block, telephone and fax, title, company logo,
// letterhead paper), pictures that are missing or cannot be read, and texts typed by the user that
// print exactly as typed.

#include "tests/analysis/windows/FanFixture.h"

#include "analysis/Calculation.h"
#include "analysis/NumberText.h"
#include "analysis/windows/CompanyLogo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/CodePage.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "tests/support/ScratchFolder.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace fantest {
namespace {

const char* const kGraphPictures[] = {"QANTO_EE1.WMF", "QANTO_EE2.WMF", "QANTO_EE3.WMF"};

// The lines of a text, whatever ends them.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// A PNG that announces width x height and holds no image data.
std::string PngAnnouncing(std::uint32_t width, std::uint32_t height)
{
    const auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc = std::uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        return be32(std::uint32_t(data.size())) + body + be32(crc);
    };
    const std::string header = be32(width) + be32(height) + std::string{8, 2, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IEND", "");
}

class FanReportFillTest : public FanWindowTest {
protected:
    void SetUp() override
    {
        FanWindowTest::SetUp();
        savedTempFolder_ = analysis::TempFolder;
        analysis::TempFolder = folder.Folder().substr(0, folder.Folder().size() - 1);
        analysis::ShowCustomerInfo = true;
        analysis::ShowTitle = true;
        analysis::UseCustomLogo = false;
        analysis::LetterheadPaper = false;
    }
    void TearDown() override
    {
        analysis::TempFolder = savedTempFolder_;
        FanWindowTest::TearDown();
    }

    // The window shown with its estimate and the graph pictures written, as a report action begins.
    void OpenWithPictures()
    {
        Open();
        ASSERT_TRUE(window->SaveGraphPictures());
    }
    void Prepare()
    {
        ASSERT_TRUE(window->RivuveReport->PrepareReport(true)) << window->RivuveReport->Errors().Text();
    }
    report::TrptCustomPreviewPages& Pages() const { return *window->RivuveReport->PreviewPages(); }
    // The printed object of that name on the prepared page (0 or 1), or null when it was not printed.
    report::TrptComponent* Printed(int page, const std::string& name) const
    {
        const report::TrptPageLease prepared = Pages().GetPage(page);
        if (!prepared)
            return nullptr;
        for (report::TrptComponent* object : prepared->AllObjects())
            if (object->Name() == name)
                return object;
        return nullptr;
    }
    // The printed memo's text in the program's code page, its last line break dropped; "(absent)" when
    // it was not printed.
    std::string Text(int page, const std::string& name) const
    {
        auto* memo = dynamic_cast<report::TrptCustomMemoView*>(Printed(page, name));
        if (!memo)
            return "(absent)";
        std::string text = rtl::WideToAnsi(memo->Text());
        if (text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        return text;
    }
    std::vector<std::string> PicturesOn(int page) const
    {
        std::vector<std::string> names;
        const report::TrptPageLease prepared = Pages().GetPage(page);
        for (report::TrptComponent* object : prepared ? prepared->AllObjects() : std::vector<report::TrptComponent*>{})
            if (dynamic_cast<report::TrptPictureView*>(object))
                names.push_back(object->Name());
        return names;
    }

public:
    void SetCustomer(const std::string& edit, const std::string& text) { Edit(edit).SetText(text); }
    RecordingHost& Host() { return host; }

protected:
    testsupport::ScratchFolder folder;

private:
    std::string savedTempFolder_;
};

// The figures the report repeats for the default fan project (HP, "$", "," and "."): the operating
// data, the hours the estimate counts (8,760 for 24 hours, 7 days and 52 weeks), the duty table, the page
// numbers.
TEST_F(FanReportFillTest, TheDefaultFanProjectsFigures)
{
    OpenWithPictures();
    Prepare();
    ASSERT_EQ(Pages().GetPageCount(), 2);
    const std::map<std::string, std::string> page1{
        {"KWHR_FIELD", "$ 0.10"},           {"MTRHP_FIELD", "150.0 HP"},       {"MTREFF_FIELD", "95.0 %"},
        {"VFDEFF_FIELD", "97.0 %"},         {"INCENTIVE_FIELD", "0.0 $/HP"},   {"VFDCOST_FIELD", "$ 12,000"},
        {"HOURS_OF_OPERATION", "8,760 Hours"}, {"TIMEH_60", "2,102.4 Hrs"},   {"TIMEP_60", "24 %"},
        {"APPLICATION_TYPE", "Fan Application"}, {"Memo4", "1/2"},            {"Memo5", "Page:"},
        {"PRINT_TITLE_FIELD", "Pellawinsbry Rivuve Savings Estimator"},
        {"FLD01", Caption("FLD01A")},       {"HDR04", Caption("HDR04A")},      {"LBLAH01", Caption("LBLAH01A")},
        {"PROJECTNM01", Caption("PROJECTNM01A")},
    };
    for (const auto& [name, text] : page1)
        EXPECT_EQ(Text(0, name), text) << name;
    EXPECT_EQ(Text(1, "Memo2"), "2/2");
    EXPECT_EQ(Text(1, "PRINT_TITLE_FIELD2"), "Pellawinsbry Rivuve Savings Estimator");
    EXPECT_NE(Text(0, "Memo27").find("we assume no responsibility"), std::string::npos);
    // Every duty row: the hours the estimate gives the point and d percent, d read from the estimate's own
    // duty cycle.
    for (int flow = 100, point = 1; flow >= 10; flow -= 10, ++point) {
        const int duty = analysis::FanDutyPercent[point];
        EXPECT_EQ(Text(0, "TIMEP_" + std::to_string(flow)), std::to_string(duty) + " %");
        EXPECT_EQ(Text(0, "TIMEH_" + std::to_string(flow)),
                  analysis::FloatToGroupedText(1, analysis::FanHours[point]) + " Hrs");
    }
    EXPECT_EQ(PicturesOn(0), std::vector<std::string>{"MAIN_LOGO"});
    EXPECT_EQ(PicturesOn(1), (std::vector<std::string>{"RIVUVE_PICTURE1", "RIVUVE_PICTURE2", "RIVUVE_PICTURE3"}));
    EXPECT_NE(Printed(0, "FRAME1"), nullptr);
    EXPECT_NE(Printed(1, "FRAME2"), nullptr);
    EXPECT_TRUE(Messages().empty());
}

// The yearly costs, savings and paybacks as the results page shows them, row by row, with the rows the
// page hides left out; the costs agree with the estimate's own and the savings with S = C - V.
TEST_F(FanReportFillTest, TheResultRowsRepeatTheResultsPage)
{
    OpenWithPictures();
    Prepare();
    const char* const lines[] = {"LINE1", "LINE2", "LINE3", "LINE4", "LINECUSTOM1", "LINECUSTOM2"};
    const char* const values[] = {"VAL1", "VAL2", "VAL3", "VAL4", "VALCUSTOM1", "VALCUSTOM2"};
    int shownRows = 0;
    for (int k = 0; k < 6; ++k) {
        const std::string row = "COMPARE_SYSTEM_0" + std::to_string(k + 1);
        SCOPED_TRACE(row);
        EXPECT_EQ(Text(0, row + "C"), Named(values[k]).Visible() ? Caption(values[k]) : "(absent)");
        if (!Named(lines[k]).Visible()) {
            EXPECT_EQ(Text(0, row), "(absent)");
            continue;
        }
        ++shownRows;
        EXPECT_EQ(Text(0, row), Caption(lines[k]) + " :");
    }
    EXPECT_EQ(shownRows, 4);
    const std::vector<std::string> costs{Text(0, "COMPARE_SYSTEM_01C"), Text(0, "COMPARE_SYSTEM_02C"),
                                         Text(0, "COMPARE_SYSTEM_03C"), Text(0, "COMPARE_SYSTEM_04C")};
    EXPECT_EQ(costs, (std::vector<std::string>{"$ 22,736", "$ 56,162", "$ 75,032", "$ 103,142"}));
    EXPECT_EQ(analysis::FloatToGroupedText(0, analysis::FanVfdYearlyCost), "22,736");
    const std::map<std::string, std::string> savings{{"COMPARE_SYSTEM_01CS", "$ 80,406"},
                                                      {"COMPARE_SYSTEM_02CS", "$ 52,296"},
                                                      {"COMPARE_SYSTEM_03CS", "$ 33,426"}};
    for (const auto& [name, text] : savings)
        EXPECT_EQ(Text(0, name), text) << name;
    const std::map<std::string, std::string> paybacks{{"SYSTEM_01_PAYBACK", "0.149 Years"},
                                                       {"SYSTEM_02_PAYBACK", "0.229 Years"},
                                                       {"SYSTEM_03_PAYBACK", "0.359 Years"}};
    for (const auto& [name, text] : paybacks)
        EXPECT_EQ(Text(0, name), text) << name;
    for (int k = 1; k <= 5; ++k) {
        const std::string row = std::to_string(k);
        SCOPED_TRACE(row);
        const bool shown = Named("CONTROL" + row).Visible();
        EXPECT_EQ(Text(0, "COMPARE_SYSTEM_0" + row + "S"), shown ? Caption("CONTROL" + row) + " :" : "(absent)");
        EXPECT_EQ(Text(0, "COMPARE_SYSTEM_0" + row + "CS"), shown ? Caption("VALUE" + row) : "(absent)");
        const bool payback = Named("PAYBACK" + row).Visible();
        const std::string caption = Caption("PAYBACK" + row);
        EXPECT_EQ(Text(0, "PAYBACK_SYSTEM_0" + row),
                  !payback ? "(absent)" : caption.empty() ? "" : caption + " :");
        EXPECT_EQ(Text(0, "SYSTEM_0" + row + "_PAYBACK"), payback ? Caption("PAYBACKVALUE" + row) : "(absent)");
    }
}

// A method the estimate leaves out prints nowhere on the first page, among the costs, the savings or
// the paybacks; the hours and the duty cycle print as always, since no efficiency and no curve enters
// them. An efficiency of 0 leaves every method out.
TEST_F(FanReportFillTest, AMethodLeftOutOfTheEstimateIsLeftOutOfTheReport)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::vector<std::string> paybackRows;
    };
    const Case cases[] = {
        {"damper curve", [] { analysis::DamperCurve[7] = 0; }, {"No Speed Control :", "Inlet Vane Control :", ""}},
        {"drive efficiency", [] { analysis::VfdCurve.Fill(0); }, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools::LoadOptions();
        c.fault();
        OpenWithPictures();
        Prepare();
        const report::TrptPageLease page = Pages().GetPage(0);
        ASSERT_TRUE(page);
        for (report::TrptComponent* object : page->AllObjects()) {
            if (auto* memo = dynamic_cast<report::TrptCustomMemoView*>(object)) {
                EXPECT_EQ(rtl::WideToAnsi(memo->Text()).find("Outlet Damper"), std::string::npos) << object->Name();
            }
        }
        for (std::size_t k = 0; k < c.paybackRows.size(); ++k)
            EXPECT_EQ(Text(0, "PAYBACK_SYSTEM_0" + std::to_string(k + 1)), c.paybackRows[k]) << k;
        EXPECT_EQ(Text(0, "HOURS_OF_OPERATION"), "8,760 Hours");
        EXPECT_EQ(Text(0, "TIMEH_60"), "2,102.4 Hrs");
        EXPECT_EQ(Text(0, "TIMEP_60"), "24 %");
        window->Hide();
    }
}

TEST_F(FanReportFillTest, APumpProjectPrintsThePumpsDutyCycleAndApplication)
{
    analysis::AppType = 2;
    OpenWithPictures();
    Prepare();
    EXPECT_EQ(Text(0, "APPLICATION_TYPE"), "Pump Application");
    for (int flow = 100, point = 1; flow >= 10; flow -= 10, ++point) {
        const int duty = analysis::PumpDutyPercent[point];
        EXPECT_EQ(Text(0, "TIMEP_" + std::to_string(flow)), std::to_string(duty) + " %");
        EXPECT_EQ(Text(0, "TIMEH_" + std::to_string(flow)),
                  analysis::FloatToGroupedText(1, analysis::PumpHours[point]) + " Hrs");
    }
    for (int k = 1; k <= 6; ++k) {
        const char* const lines[] = {"LINE1", "LINE2", "LINE3", "LINE4", "LINECUSTOM1", "LINECUSTOM2"};
        EXPECT_EQ(Printed(0, "COMPARE_SYSTEM_0" + std::to_string(k)) != nullptr, Named(lines[k - 1]).Visible()) << k;
    }
    EXPECT_EQ(Printed(0, "COMPARE_SYSTEM_04"), nullptr) << "a pump compares three methods";
    // Two savings against three for a fan: the third row, which the results page leaves without a method,
    // prints no colon alone.
    EXPECT_EQ(Text(0, "COMPARE_SYSTEM_01S"), Caption("CONTROL1") + " :");
    EXPECT_EQ(Text(0, "COMPARE_SYSTEM_02S"), Caption("CONTROL2") + " :");
    for (int k = 3; k <= 5; ++k)
        EXPECT_NE(Text(0, "COMPARE_SYSTEM_0" + std::to_string(k) + "S"), " :") << k;
}

// An application that is neither fan nor pump leaves the design texts of the application and the duty
// table.
TEST_F(FanReportFillTest, AnUnknownApplicationLeavesTheDesignTexts)
{
    OpenWithPictures();
    analysis::AppType = 3;
    Prepare();
    EXPECT_EQ(Text(0, "APPLICATION_TYPE"), "Fan Application");
    EXPECT_EQ(Text(0, "TIMEH_60"), "60%");
    EXPECT_EQ(Text(0, "TIMEP_10"), "10%");
}

// The schedule and the price as typed on the system data page: the report's hours are those the
// estimate's costs count (a year of continuous operation 8,760, not the 8,736 of 24 x 7 x 52), its duty
// rows their shares, and the price of a kWh keeps the decimals it has in cents.
TEST_F(FanReportFillTest, TheHoursAndThePriceAreThoseTheEstimateUses)
{
    struct Case {
        const char *hours, *days, *weeks, *cents;
        std::string yearly;
        std::string atSixtyPercent;   // 24 % duty
        std::string price;
    };
    const Case cases[] = {
        {"24", "7", "52", "12.50", "8,760 Hours", "2,102.4 Hrs", "$ 0.125"},
        {"24", "7", "51", "8.50", "8,568 Hours", "2,056.3 Hrs", "$ 0.085"},
        {"8", "5", "52", "10.00", "2,080 Hours", "499.2 Hrs", "$ 0.10"},
        {"24", "7", "52", "12.34", "8,760 Hours", "2,102.4 Hrs", "$ 0.1234"},
    };
    OpenWithPictures();
    ASSERT_EQ(analysis::FanDutyPercent[5], 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yearly + " " + c.price);
        Edit("A101").SetText(c.hours);
        Edit("A102").SetText(c.days);
        Edit("A103").SetText(c.weeks);
        Edit("A104").SetText(c.cents);
        window->UpdateDutyCycleTotal();
        Prepare();
        EXPECT_EQ(Text(0, "HOURS_OF_OPERATION"), c.yearly);
        EXPECT_EQ(Text(0, "TIMEH_60"), c.atSixtyPercent);
        EXPECT_EQ(Text(0, "KWHR_FIELD"), c.price);
    }
}

// A chart style outside 1..6 writes no graph pictures; a report prepared then shows none, without a word.
TEST_F(FanReportFillTest, WithoutGraphPicturesThePictureObjectsAreHidden)
{
    Open();
    analysis::ChartStyle = 0;
    ASSERT_TRUE(window->SaveGraphPictures());
    Prepare();
    EXPECT_TRUE(PicturesOn(1).empty());
    EXPECT_NE(Printed(1, "FRAME2"), nullptr);
    EXPECT_TRUE(Messages().empty());
}

// The customer block and its label follow ShowCustomerInfo; the phone line names what is there.
TEST_F(FanReportFillTest, TheCustomerBlock)
{
    struct Case {
        const char* name;
        bool show;
        std::string phone, fax;
        std::string expected;
    };
    const Case cases[] = {
        {"hidden", false, "555-0100", "555-0199", ""},
        {"telephone only", true, "555-0100", "", "ACME\r\nDr. Jane Roe\r\n1 Main St\r\nSpringfield IL 62701\r\nUSA\r\n"
                                                 "Tel: 555-0100"},
        {"fax only", true, "", "555-0199", "ACME\r\nDr. Jane Roe\r\n1 Main St\r\nSpringfield IL 62701\r\nUSA\r\n"
                                            "Fax: 555-0199"},
        {"both", true, "555-0100", "555-0199", "ACME\r\nDr. Jane Roe\r\n1 Main St\r\nSpringfield IL 62701\r\nUSA\r\n"
                                                "Tel: 555-0100 / Fax: 555-0199"},
        {"neither", true, "", "", "ACME\r\nDr. Jane Roe\r\n1 Main St\r\nSpringfield IL 62701\r\nUSA"},
    };
    OpenWithPictures();
    SetCustomer("Companyfor", "ACME");
    SetCustomer("Titlefor", "Dr.");
    SetCustomer("PREPFOR", "Jane Roe");
    SetCustomer("AddressFor", "1 Main St");
    SetCustomer("ZipFor", "Springfield IL 62701");
    SetCustomer("CountryFor", "USA");
    SetCustomer("EmailFor", "jane@example.com");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysis::ShowCustomerInfo = c.show;
        SetCustomer("Telfor", c.phone);
        SetCustomer("Faxfor", c.fax);
        Prepare();
        EXPECT_EQ(Text(0, "CUSTOMER_INFO_FIELD"), c.expected);
        EXPECT_EQ(Text(0, "TO_Field"), c.show ? "To:" : "(absent)");
        EXPECT_NE(Printed(0, "SHAPE2"), nullptr) << "the box's frame still prints";
    }
}

// A title without a name gives no line; a name without a title is the name alone.
TEST_F(FanReportFillTest, TheNameLine)
{
    OpenWithPictures();
    SetCustomer("Titlefor", "Dr.");
    Prepare();
    EXPECT_EQ(Text(0, "CUSTOMER_INFO_FIELD"), "");
    SetCustomer("Titlefor", "");
    SetCustomer("PREPFOR", "Jane Roe");
    Prepare();
    EXPECT_EQ(Text(0, "CUSTOMER_INFO_FIELD"), "Jane Roe");
}

TEST_F(FanReportFillTest, TheTitleFollowsShowTitle)
{
    OpenWithPictures();
    analysis::ShowTitle = false;
    Prepare();
    EXPECT_TRUE(PicturesOn(0).empty());
    analysis::ShowTitle = true;
    Prepare();
    EXPECT_EQ(PicturesOn(0), std::vector<std::string>{"MAIN_LOGO"});
}

// The company logo prints only while it is in use: custom logo on and letterhead paper off. A logo loaded
// by an earlier preparation is not printed once it is out of use.
TEST_F(FanReportFillTest, TheCompanyLogoPrintsOnlyWhileInUse)
{
    struct Step {
        const char* name;
        bool custom, letterhead;
        std::vector<std::string> pictures;
    };
    const std::vector<std::string> both{"COMPANY_LOGO_FIELD", "MAIN_LOGO"}, title{"MAIN_LOGO"};
    const Step steps[] = {
        {"custom logo", true, false, both},
        {"custom logo off", false, false, title},
        {"custom logo again", true, false, both},
        {"letterhead paper", true, true, title},
        {"letterhead paper without custom logo", false, true, title},
    };
    analysis::LogoFileName = std::string(RIVUVE_FIXTURES) + "/pictures/rgb8.png";
    OpenWithPictures();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        analysis::UseCustomLogo = step.custom;
        analysis::LetterheadPaper = step.letterhead;
        Prepare();
        std::vector<std::string> pictures = PicturesOn(0);
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(pictures, step.pictures);
    }
    EXPECT_TRUE(Messages().empty());
}

// Files that are no picture, or one the imaging limits refuse, hide their object; the report prints
// the rest. A graph picture goes without a word, a company logo in use with one warning for each file,
// whatever number of reports follow.
TEST_F(FanReportFillTest, PictureFilesThatCannotBeShownHideTheirObject)
{
    const std::string png = testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/pictures/rgb8.png");
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"not a picture", [](const std::string& path) { testsupport::WriteBytes(path, "not a picture at all"); }},
        {"empty", [](const std::string& path) { testsupport::WriteBytes(path, ""); }},
        {"truncated", [&png](const std::string& path) { testsupport::WriteBytes(path, png.substr(0, png.size() / 2)); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a link to a missing file",
         [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
        {"70,000 x 70,000", [](const std::string& path) { testsupport::WriteBytes(path, PngAnnouncing(70000, 70000)); }},
    };
    OpenWithPictures();
    analysis::UseCustomLogo = true;
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++run;
        analysis::LogoFileName = folder.Path("logo" + std::to_string(run) + ".png");
        c.make(analysis::LogoFileName);
        ASSERT_TRUE(window->SaveGraphPictures());
        const std::string graph = folder.Path(kGraphPictures[1]);
        std::filesystem::remove(graph);
        c.make(graph);
        const std::size_t before = Messages().size();
        Prepare();
        Prepare();
        EXPECT_EQ(PicturesOn(0), std::vector<std::string>{"MAIN_LOGO"});
        EXPECT_EQ(PicturesOn(1), (std::vector<std::string>{"RIVUVE_PICTURE1", "RIVUVE_PICTURE3"}));
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(), "The company logo \"" + analysis::LogoFileName
                                         + "\" is missing or is no picture the program can read; the report is made "
                                           "without it.");
        std::filesystem::remove_all(graph);
    }
}

// A logo file past the size a picture file may have is there, and may well hold a picture: the warning
// says it is too large and names the limit.
TEST_F(FanReportFillTest, ALogoFileOverTheSizeLimitIsReportedAsTooLarge)
{
    OpenWithPictures();
    analysis::UseCustomLogo = true;
    analysis::LogoFileName = folder.Path("large-logo.png");
    testsupport::WriteBytes(analysis::LogoFileName,
                            testsupport::ReadBytes(std::string(RIVUVE_FIXTURES) + "/pictures/rgb8.png"));
    // Past its picture the file holds nothing: a hole the file system keeps no blocks for.
    std::filesystem::resize_file(analysis::LogoFileName, 300'000'000);
    const std::size_t before = Messages().size();
    Prepare();
    Prepare();
    EXPECT_EQ(PicturesOn(0), std::vector<std::string>{"MAIN_LOGO"});
    ASSERT_EQ(Messages().size(), before + 1);
    // The limit: 2^26 pixels of four bytes, and 1 MB more.
    EXPECT_EQ(Messages().back(), "The company logo \"" + analysis::LogoFileName
                                     + "\" is too large: 300.0 MB, where a logo file has at most 269.5 MB; the report "
                                       "is made without it.");
}

// The logo prints as it was made when chosen, at most the size the report prints it: a large picture is
// averaged down to fit (every pixel of a fine black and white pattern comes out grey in every channel,
// as nothing that picks single pixels would give), and no report reads the file again (a file damaged
// after it was chosen still prints the logo). A file gone prints none, with one warning.
TEST_F(FanReportFillTest, TheLogoIsMadeOnceAtTheSizeTheReportPrintsIt)
{
    win::Image stripes(3000, 600);
    for (int y = 0; y < stripes.Height(); ++y)
        for (int x = 0; x < stripes.Width(); ++x)
            stripes.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    analysis::LogoFileName = folder.Path("logo.png");
    testsupport::WriteBytes(analysis::LogoFileName, win::WritePng(stripes));
    analysis::UseCustomLogo = true;
    ASSERT_NE(analysis::CompanyLogo(analysis::LogoFileName), nullptr);
    testsupport::WriteBytes(analysis::LogoFileName, "no longer a picture");
    OpenWithPictures();
    for (int report = 0; report < 2; ++report) {
        SCOPED_TRACE(report);
        Prepare();
        auto* logo = dynamic_cast<report::TrptPictureView*>(Printed(0, "COMPANY_LOGO_FIELD"));
        ASSERT_NE(logo, nullptr);
        gui::TGraphic* graphic = logo->Picture()->Graphic();
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->Width(), 1000);
        EXPECT_EQ(graphic->Height(), 200);
        gui::TBitmap pixels;
        pixels.SetPixelFormat(gui::pf32bit);
        pixels.SetSize(graphic->Width(), graphic->Height());
        pixels.Canvas()->Draw(0, 0, graphic);
        int outside = 0;
        for (int y = 0; y < pixels.Height(); ++y) {
            const auto* row = static_cast<const std::uint32_t*>(pixels.ScanLine(y));
            for (int x = 0; x < pixels.Width(); ++x)
                for (int shift : {0, 8, 16})
                    outside += std::abs(int(row[x] >> shift & 0xFF) - 128) > 20;
        }
        EXPECT_EQ(outside, 0);
    }
    EXPECT_TRUE(Messages().empty());

    std::filesystem::remove(analysis::LogoFileName);
    Prepare();
    Prepare();
    EXPECT_EQ(Printed(0, "COMPANY_LOGO_FIELD"), nullptr);
    EXPECT_EQ(Messages().size(), 1u);
}

// What the user typed prints as typed: brackets are no expressions, tags no formatting, and line breaks,
// tabs and the code page's upper half stay.
TEST_F(FanReportFillTest, TypedTextsPrintAsTyped)
{
    struct Case {
        const char* object;
        std::string typed;
        std::function<void(FanReportFillTest&, const std::string&)> type;
    };
    const auto customer = [](const char* edit) {
        return [edit](FanReportFillTest& test, const std::string& text) { test.SetCustomer(edit, text); };
    };
    const Case cases[] = {
        {"CUSTOMER_INFO_FIELD", "ACME [Page#] <b>x</b> & Co", customer("Companyfor")},
        {"CUSTOMER_INFO_FIELD", "[x \t\xE9\xFC\x80\xFF", customer("Companyfor")},
        {"PROJECT_NO_FIELD", "P-[1/0] <i>7</i>", customer("PROJECTNAME")},
        {"COMPANY_INFO_FIELD", "[1/0]", [](FanReportFillTest& test, const std::string& text) { test.Host().companyInfo = text; }},
        {"COMPANY_INFO_FIELD", "Line one\r\nLine [two]\rLine\tthree\n&amp;",
         [](FanReportFillTest& test, const std::string& text) { test.Host().companyInfo = text; }},
        {"PREPBY_INFO_FIELD", std::string(240, '[') ,
         [](FanReportFillTest& test, const std::string& text) { test.Host().preparedBy = text; }},
    };
    OpenWithPictures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.type(*this, c.typed);
        Prepare();
        EXPECT_EQ(Lines(Text(0, c.object)), Lines(c.typed));
        c.type(*this, "");
    }
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace fantest

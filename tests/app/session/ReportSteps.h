#pragma once
// The steps of the energy report in the program: the Report page's actions found from its step badge, the
// export of a format to a typed path, and the pages a printer queue received.

#include "tests/app/session/AnalysisSteps.h"
#include "tests/app/session/ProgramSession.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QuietStartRegistry.h"

#include <cups/raster.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// Where a control of a page of the analysis window lies: its place in the page's stored layout.
struct Place {
    int x;
    int y;
};
// The Report page's actions (a point inside each link) and its format list.
inline constexpr Place kViewLink{128, 70};
inline constexpr Place kPrintLink{128, 160};
inline constexpr Place kExportLink{128, 250};
inline constexpr Place kFormatList{350, 304};
inline constexpr Place kMailLink{128, 380};
// The setup window's Report Layout page: the company address and the preparer.
inline constexpr Place kCompanyMemo{100, 90};
inline constexpr Place kPreparerMemo{500, 90};
// The Customer Information tab, above the pages.
inline constexpr Place kCustomerTab{97, -17};

// The formats of the export list, by their place in it, and their settings windows.
struct Format {
    int index;
    const char* settings;
    const char* extension;
};
inline constexpr Format kPdf{0, "Export to PDF", "pdf"};
inline constexpr Format kRtf{1, "Export to RTF", "rtf"};
inline constexpr Format kHtml{2, "Export to HTML table", "html"};
inline constexpr Format kPictures[] = {{3, "Export Settings", "gif"},
                                       {4, "Export Settings", "bmp"},
                                       {5, "Export Settings", "jpg"},
                                       {6, "Export Settings", "tif"}};

// The text of one page (from 1) of a PDF, laid out as printed, as pdftotext reads it.
inline std::string PdfPageText(const std::string& pdf, int page)
{
    const std::string number = std::to_string(page);
    return testsupport::RunTool({"pdftotext", "-layout", "-f", number, "-l", number, pdf, "-"}).output;
}

// The pages of a CUPS raster stream, as libcups reads it.
inline int RasterPages(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    int pages = 0;
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    std::vector<unsigned char> line;
    while (raster && cupsRasterReadHeader2(raster, &header)) {
        line.resize(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y)
            cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine);
        ++pages;
    }
    cupsRasterClose(raster);
    ::close(fd);
    return pages;
}

// The private scheduler's queue of that name (its PPD among the printing fixtures), which prints to a file,
// made its default, and the environment of the programs the test starts pointed at the scheduler: empty
// when done, else what went wrong.
inline std::string UsePrinterQueue(const testsupport::PrivateCups& cups, testsupport::EnvironmentGuard& environment,
                                   const std::string& queue = "rivuve-a")
{
    if (!cups.Problem().empty())
        return cups.Problem();
    if (const std::string added = cups.AddQueue(queue, RIVUVE_FIXTURES "/printing/" + queue + ".ppd"); !added.empty())
        return added + "\n" + cups.LogTail();
    if (const std::string chosen = cups.Admin({"-d", queue}); !chosen.empty())
        return chosen;
    environment.Set("CUPS_SERVER", cups.Socket());
    environment.Set("CUPS_SERVERROOT", "");
    environment.Set("LPDEST", std::nullopt);
    environment.Set("PRINTER", std::nullopt);
    return "";
}

class ReportSession : public AnalysisSession {
protected:
    std::string Out(const std::string& name) const { return Home().Path("home/out/" + name); }
    std::string Project() const { return Home().Path("home/Supply fan.kvx"); }

    // A user who has started the program before: no first-run question, no welcome window, no update
    // check; and the project to work on.
    void Prepare()
    {
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        std::filesystem::create_directories(Home().Path("home/out"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        testsupport::WriteBytes(Project(), testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"));
    }

    // The program started for the project, as the desktop starts it for a project file. It takes files
    // larger than the disk can hold as a full disk, not as the end of the program (SIGXFSZ ignored).
    std::unique_ptr<testsupport::Background> StartForTheProject()
    {
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        auto program = Start({RIVUVE_PROGRAM, Project()});
        std::signal(SIGXFSZ, previous);
        return program;
    }

    // The top left corner of the analysis window's pages: the yellow step badge of every page lies 12
    // pixels right of it and 12 below.
    static std::optional<Place> PageOrigin(const std::string& window)
    {
        std::optional<Place> origin;
        Eventually([&] {
            const Screenshot shot = Shot(window);
            for (int y = 0; y < shot.Height() && !origin; ++y)
                for (int x = 0; x < shot.Width() && !origin; ++x)
                    if (shot.Pixel(x, y) == 0xFFFF00)
                        origin = Place{x - 12, y - 12};
            return origin.has_value();
        });
        return origin;
    }
    static testing::AssertionResult ClickOnPage(const std::string& window, Place origin, Place control)
    {
        return Click(window, origin.x + control.x, origin.y + control.y);
    }
    // From the customer page through the pages' Continue buttons to the Report page.
    static void ToReportPage(const std::string& analysis)
    {
        ASSERT_TRUE(KeysSeen(analysis, {"alt+c", "alt+c", "alt+c", "alt+c"}));
    }
    // Closes the preview window titled title with Escape. Escape while the pages are still being made
    // stops the making and leaves the window open (its Cancel button is then Close): on a loaded machine
    // they can still be coming when the test is done looking, so Escape is pressed again, as a user would,
    // while the window stays.
    static bool ClosePreview(const std::string& preview, const std::string& title)
    {
        for (int press = 0; press < 3; ++press) {
            if (!Focus(preview))
                return Closes(title);
            if (!testsupport::TypeKeys({"Escape"}))
                return false;
            if (Eventually([&] { return !Showing(title); }, std::chrono::seconds(20)))
                return true;
        }
        return Closes(title);
    }
    // Types a path into the file dialog titled title and confirms it.
    static void AnswerFileDialog(const std::string& title, const std::string& path)
    {
        const std::string dialog = AnyWindow(title);
        ASSERT_FALSE(dialog.empty()) << "no " << title << " dialog";
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(Type(path));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
        ASSERT_TRUE(Closes(title));
    }
    // The format chosen in the list, then Export, the format's settings confirmed as they stand (or
    // changed by settle first), and the file named path.
    static void Export(const std::string& analysis, Place origin, const Format& format, const std::string& path,
                       const std::function<void(const std::string& settings)>& settle = {})
    {
        AskToExport(analysis, origin, format, settle);
        if (!testing::Test::HasFatalFailure())
            AnswerFileDialog("Save As", path);
    }
    // Export up to the save dialog.
    static void AskToExport(const std::string& analysis, Place origin, const Format& format,
                            const std::function<void(const std::string& settings)>& settle = {})
    {
        ASSERT_TRUE(ClickOnPage(analysis, origin, kFormatList));
        std::vector<std::string> keys{"Home"};
        keys.insert(keys.end(), std::size_t(format.index), "Down");
        keys.push_back("Return");
        ASSERT_TRUE(testsupport::TypeKeys(keys));
        ASSERT_TRUE(ClickOnPage(analysis, origin, kExportLink));
        const std::string settings = AnyWindow(format.settings);
        ASSERT_FALSE(settings.empty()) << "no " << format.settings << " window; " << WindowsOnScreen();
        if (settle)
            settle(settings);
        ASSERT_TRUE(Focus(settings));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
    }
    // Waits for a file the program writes; a written file is whole, as it is renamed into place.
    static bool Arrives(const std::string& path)
    {
        return Eventually([&] { return std::filesystem::exists(path); }, std::chrono::seconds(60));
    }
    // Print to the default queue of the scheduler, confirmed in the print dialog: the job arrives with
    // the report's two pages.
    static void Print(const std::string& analysis, Place origin, const testsupport::PrivateCups& cups,
                      const std::string& queue = "rivuve-a")
    {
        ASSERT_TRUE(ClickOnPage(analysis, origin, kPrintLink));
        const std::string dialog = AnyWindow("Print");
        ASSERT_FALSE(dialog.empty()) << "no print dialog";
        ASSERT_TRUE(Focus(dialog));
        ASSERT_TRUE(testsupport::TypeKeys({"Return"}));
        EXPECT_TRUE(Eventually([&] { return RasterPages(cups.Output(queue)) == 2; }, std::chrono::seconds(120)))
            << "pages arrived: " << RasterPages(cups.Output(queue)) << "\n" << cups.LogTail();
    }
};

}  // namespace apptest

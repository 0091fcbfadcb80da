// Printers as the report lays pages out against them: the paper table, the virtual printer that stands
// in for none, paper and margins read back from the device, the device mode a print sends, and jobs
// whose failures must not pass for printed.

#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Printer.h"
#include "platform/printing/FilePrinter.h"
#include "platform/printing/PrinterDC.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Numbers.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/printers/rptPrinter.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using report::PrinterItems;
using report::TrptCustomPrinter;
using report::TrptPrinter;

// Margins in hundredths of a millimetre: 5 mm all round.
win::Paper OfficeA4() { return win::Paper{"iso_a4_210x297mm", "A4", 21000, 29700, win::RECT{500, 500, 500, 500}}; }

// The printers are installed before the report library starts and go with the printing library.
class PrinterTest : public ::testing::Test {
protected:
    // Not owned: SetPrintBackend takes the ownership, so the pointer holds only while this backend
    // stays installed. It has to stand before library_, because members are initialised in order
    // and its nullptr would otherwise overwrite what the callback stored.
    win::MemoryPrintBackend* backend = nullptr;

    // Gives the current printer as the device-backed class. Tests add a printer to the backend
    // before calling it. The check is an EXPECT because ASSERT's bare return does not compile in a
    // function that returns a value.
    TrptPrinter& Current()
    {
        auto* printer = dynamic_cast<TrptPrinter*>(PrinterItems().CurrentPrinter());
        EXPECT_NE(printer, nullptr);
        return *printer;
    }

private:
    report_test::ReportLibrary library_{[this] {
        auto installed = std::make_unique<win::MemoryPrintBackend>();
        // Taken before the move, which leaves installed empty.
        backend = installed.get();
        win::SetPrintBackend(std::move(installed));
    }};
};

TEST_F(PrinterTest, ThePaperTableKnowsStandardCodesOnly)
{
    struct Case {
        int code;
        bool found;
        double width, height;
    };
    // Code 4 is 17 x 11 inches, 431.8 x 279.4 mm, so a table entry may be wider than it is high.
    // 48 and 49 are gaps between known codes, and 256, the custom paper, has no size to look up.
    const Case cases[] = {{9, true, 210, 297}, {4, true, 431.8, 279.4}, {68, true, 322, 445},
                          {48, false, 0, 0},   {49, false, 0, 0},       {256, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Zero before each lookup, so a code that is not found must leave or set zeros, never the
        // size of the case before.
        double width = 0, height = 0;
        EXPECT_EQ(report::LookUpPaperSize(c.code, width, height), c.found);
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(height, c.height);
    }
}

TEST_F(PrinterTest, WithoutPrintersAVirtualOneLaysPagesOut)
{
    EXPECT_FALSE(PrinterItems().PrintersPresent());
    EXPECT_EQ(PrinterItems().PrinterNames()->Count(), 0);
    TrptCustomPrinter* printer = PrinterItems().CurrentPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->Name(), report::rptGetResources().Get("prVirtual"));
    EXPECT_TRUE(printer->Initialized);
    EXPECT_EQ(printer->DPI.y, 600);
    // The custom paper first, then the whole table, each paper by its name.
    EXPECT_EQ(printer->Papers()->Count(), 67);
    // Index 0 is the custom paper, so the table starts at 1, and the 67 entries are that one and
    // 66 from the table.
    EXPECT_EQ(printer->Papers()->Strings(1), "Letter");
    EXPECT_EQ(printer->PaperCodeByName("A4"), 9);
    EXPECT_EQ(printer->PaperCodeByName("A3 extra transverse"), 68);
    for (int i = 0; i < printer->Papers()->Count(); ++i)
        EXPECT_NE(printer->Papers()->Strings(i), "") << i;

    // For a standard code the sizes come from the table and the zeros passed here are not used;
    // landscape exchanges 210 x 297 into 297 x 210.
    printer->SetViewParameters(9, true, 0, 0);
    EXPECT_EQ(printer->Paper, 9);
    EXPECT_EQ(printer->PaperWidth, 297);
    EXPECT_EQ(printer->PaperHeight, 210);
    EXPECT_EQ(printer->LeftMargin, 5);
    EXPECT_EQ(printer->BottomMargin, 5);
    // A code the table lacks falls back to 256, the custom paper, and then the passed 100 x 50 is
    // what counts.
    printer->SetViewParameters(1000, false, 100, 50);
    EXPECT_EQ(printer->Paper, 256);
    EXPECT_EQ(printer->PaperWidth, 100);
    EXPECT_EQ(printer->PaperHeight, 50);
}

TEST_F(PrinterTest, TheProfilesDefaultIsSelectedAndAnEntryWithoutOneSelectsTheFirst)
{
    // The list keeps the order of adding, Office 0 and Plotter 1, so making the second one the
    // default shows that the selection is not simply the first.
    backend->AddPrinter(win::MemoryPrintBackend::MakePrinter("Office", {300, 300}, {OfficeA4()}));
    backend->AddPrinter(win::MemoryPrintBackend::MakePrinter("Plotter", {300, 300}, {OfficeA4()}));
    backend->SetDefaultPrinter("Plotter");
    EXPECT_TRUE(PrinterItems().PrintersPresent());
    EXPECT_EQ(PrinterItems().PrinterIndex(), 1);
    EXPECT_EQ(PrinterItems().IndexOfPrinter("OFFICE"), 0);
    // An index on either side of the list gives null instead of raising.
    EXPECT_EQ(PrinterItems().PrinterAt(-1), nullptr);
    EXPECT_EQ(PrinterItems().PrinterAt(2), nullptr);

    // A report asks for its own printer by name; a name the list lacks leaves the current one.
    report::TrptReport report(nullptr);
    report.PrintOptions()->Printer = "office";
    report.SelectPrinter();
    EXPECT_EQ(PrinterItems().PrinterIndex(), 0);
    report.PrintOptions()->Printer = "Gone";
    report.SelectPrinter();
    EXPECT_EQ(PrinterItems().PrinterIndex(), 0);

    // No default at all: the profile's entry has no comma.
    report::finalize();
    // The library is started anew because the list above has already selected its printer; the
    // default is emptied before the new list is first asked.
    report::initialize();
    backend->SetDefaultPrinter("");
    EXPECT_EQ(PrinterItems().GetDefaultPrinter(), "");
    EXPECT_EQ(PrinterItems().PrinterIndex(), 0);
}

TEST_F(PrinterTest, PaperAndMarginsAreReadBackInWholeMillimetres)
{
    // 30 pixels at 150 dpi are 5.08 mm.
    backend->AddPrinter(win::MemoryPrintBackend::MakePrinter(
        "Office", {150, 150}, {OfficeA4(), win::Paper{"na_letter_8.5x11in", "Letter", 21590, 27940, win::RECT{508, 508, 508, 508}}}));
    TrptPrinter& printer = Current();
    ASSERT_TRUE(printer.Initialized);
    // A4 is the first paper the printer offers, and its code becomes the default.
    EXPECT_EQ(printer.DefaultPaper, 9);
    EXPECT_EQ(printer.DefaultPaperWidth, 210);
    EXPECT_EQ(printer.DPI.x, 150);
    EXPECT_GE(printer.PaperIndexByCode(1), 1);
    // An unknown name gives the custom code, 256, not an error value.
    EXPECT_EQ(printer.PaperCodeByName("no such paper"), 256);
    // Point sizes are the printer's: a font set at the screen's resolution takes the printer's when used.
    gui::TFont& font = *printer.Canvas()->Font();
    font.SetPixelsPerInch(96);
    font.SetSize(10);
    // It is a drawing call that brings the font to the printer's resolution. The size stays 10
    // points while the pixel height grows, from about 13 at 96 dpi to about 21 at 150.
    printer.Canvas()->Rectangle(0, 0, 5, 5);
    EXPECT_EQ(font.PixelsPerInch(), 150);
    EXPECT_EQ(font.Size(), 10);

    printer.SetViewParameters(1, false, 0, 0);
    // Letter is 215.9 x 279.4 mm and is rounded to whole millimetres, 216 x 279; the 5.08 mm
    // margins become 5.
    EXPECT_EQ(printer.PaperWidth, 216);
    EXPECT_EQ(printer.PaperHeight, 279);
    EXPECT_EQ(printer.LeftMargin, 5);
    EXPECT_EQ(printer.TopMargin, 5);

    // A custom size is laid out on A4's margins and resolution.
    printer.SetViewParameters(9, false, 0, 0);
    // Copied now, because the next call writes new values into the same fields.
    const double a4Left = printer.LeftMargin, a4Right = printer.RightMargin, a4Bottom = printer.BottomMargin;
    printer.SetViewParameters(256, false, 100, 50);
    EXPECT_EQ(printer.Paper, 256);
    EXPECT_EQ(printer.PaperWidth, 100);
    EXPECT_EQ(printer.PaperHeight, 50);
    EXPECT_EQ(printer.LeftMargin, a4Left);
    EXPECT_EQ(printer.RightMargin, a4Right);
    EXPECT_EQ(printer.BottomMargin, a4Bottom);
    EXPECT_EQ(printer.DPI.y, 150);
}

TEST_F(PrinterTest, PrintParametersGoIntoTheDeviceMode)
{
    backend->AddPrinter(win::MemoryPrintBackend::MakePrinter("Office", {300, 300}, {OfficeA4()}));
    TrptPrinter& printer = Current();
    // One reference serves the whole test: each SetPrintParameters call writes into this same
    // structure.
    win::DEVMODEA& mode = *printer.DeviceMode();

    struct Case {
        const char* name;
        int duplex;
        win::SHORT duplexSent;
        bool duplexField;
    };
    // Duplex 1 means leaving the device's setting alone, not simplex, which is 4. In that case the
    // field bit stays off and the value set before the call survives.
    const Case cases[] = {{"the device's own", 1, win::DMDUP_VERTICAL, false},
                          {"simplex", 4, win::DMDUP_SIMPLEX, true},
                          {"vertical", 2, win::DMDUP_VERTICAL, true},
                          {"horizontal", 3, win::DMDUP_HORIZONTAL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or the duplex bit of an earlier one would still be set. The value
        // starts as vertical so that simplex and horizontal have to be written to pass.
        mode.dmFields = 0;
        mode.dmDuplex = win::DMDUP_VERTICAL;
        printer.SetPrintParameters(9, false, 210, 297, 15, c.duplex, 2);
        EXPECT_EQ(mode.dmDuplex, c.duplexSent);
        EXPECT_EQ((mode.dmFields & win::DM_DUPLEX) != 0, c.duplexField);
        EXPECT_EQ(mode.dmCopies, 2);
        EXPECT_EQ(mode.dmDefaultSource, 15);
    }

    // A custom landscape sheet goes upright, in tenths of a millimetre.
    printer.SetPrintParameters(256, true, 300, 200, 7, 1, 1);
    // A sheet of 300 x 200 mm in landscape is described as 200 x 300 upright, 2000 by 3000 tenths,
    // and the orientation field carries the turn. Sending 3000 x 2000 together with landscape
    // would turn it twice.
    EXPECT_EQ(mode.dmPaperWidth, 2000);
    EXPECT_EQ(mode.dmPaperLength, 3000);
    EXPECT_EQ(mode.dmOrientation, win::DMORIENT_LANDSCAPE);
    EXPECT_NE(mode.dmFields & win::DM_PAPERWIDTH, 0u);

    // The device mode holds copies in a short.
    for (const int copies : {0, 40000}) {
        // Both ends are clamped: 0 becomes 1 and 40000 becomes 32767, the largest value a short
        // holds; a plain cast would make it negative.
        printer.SetPrintParameters(9, false, 210, 297, 7, 1, copies);
        EXPECT_EQ(mode.dmCopies, copies < 1 ? 1 : 32767);
    }
}

TEST_F(PrinterTest, AFailedPageOrDocumentRaisesThePrintingSystemsWords)
{
    backend->AddPrinter(win::MemoryPrintBackend::MakePrinter("Office", {100, 100}, {OfficeA4()}));
    TrptPrinter& printer = Current();

    backend->FailPages("The printer is out of paper");
    printer.BeginDocument();
    printer.BeginPage();
    // A try block instead of EXPECT_THROW, because the words of the exception are checked as well.
    try {
        printer.EndPage();
        ADD_FAILURE() << "a refused page passed";
    } catch (const gui::EPrinter& e) {
        EXPECT_EQ(e.Message(), win::PrintErrorText());
        EXPECT_NE(e.Message().find("out of paper"), std::string::npos);
    }
    // Dropping the job says nothing more.
    EXPECT_NO_THROW(printer.AbortDocument());
    // The job must not stay marked as printing after a failure, or the printer would seem busy for
    // the next document.
    EXPECT_FALSE(printer.Printing);

    // An empty text switches the page failure off, so the second job gets through its page and is
    // refused only when the document ends.
    backend->FailPages("");
    backend->FailDocuments("The printer refused the job");
    printer.BeginDocument();
    printer.BeginPage();
    printer.EndPage();
    EXPECT_THROW(printer.EndDocument(), gui::EPrinter);
    // EndDocument has raised, and the printer is still put back to idle, with its bin reset to -1.
    EXPECT_FALSE(printer.Printing);
    EXPECT_EQ(printer.Bin, -1);
}

TEST_F(PrinterTest, AJobToTheFilePrinterMakesItsFolderAndAFileIsForThatJobOnly)
{
    testsupport::ScratchFolder files;
    // Replaces the memory backend, so the fixture's backend pointer is not to be used in this
    // test.
    win::SetPrintBackend(win::MakeFilePrinter(files.Folder()));
    TrptPrinter& printer = Current();
    ASSERT_EQ(printer.Name(), "File Printer");
    printer.SetViewParameters(11, false, 0, 0);
    // The title becomes part of the job's folder name, after a running number: 0001-Pump savings.
    printer.Title = "Pump savings";
    printer.BeginDocument();
    printer.BeginPage();
    printer.Canvas()->Rectangle(10, 10, 100, 100);
    printer.EndPage();
    printer.EndDocument();
    const std::string job = files.Folder() + "0001-Pump savings/";
    EXPECT_TRUE(std::filesystem::exists(job + "page-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(job + "job.ini"));

    // A file name sends the next job to that file instead of a folder. Ending the document clears
    // it, so a following job can't overwrite the report.
    printer.FileName = files.Path("report.pwg");
    printer.BeginDocument();
    printer.BeginPage();
    printer.EndPage();
    printer.EndDocument();
    EXPECT_TRUE(std::filesystem::exists(files.Path("report.pwg")));
    EXPECT_EQ(printer.FileName, "");
}

}  // namespace

// A dot-matrix report printed through the dot-matrix print filter: lines of characters in the file
// printer's raw job instead of page pictures, the print events around the job, and the same report printed
// as pictures while no such filter exists.

#include "report/export/rptDotMatrixExport.h"

#include "platform/printing/FilePrinter.h"
#include "platform/printing/PrintBackend.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/StringList.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/rptBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/views/rptDMPClass.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using report::fr1CharX;
using report::fr1CharY;

struct PrintEvents {
    rtl::TStringList log;
    void PrintReport(classes::TObject*) { log.Add("OnPrintReport"); }
    void AfterPrintReport(classes::TObject*) { log.Add("OnAfterPrintReport"); }
};

class DotMatrixPrintTest : public ::testing::Test {
protected:
    DotMatrixPrintTest()
    {
        report::SetReportScriptFactory([this](report::TrptReport& made) {
            return std::make_unique<report_test::FakeScript>(made, log);
        });
        report = std::make_unique<report::TrptReport>(nullptr);
        report->EngineOptions()->NewSilentMode = report::simSilent;
        report->SetDotMatrixReport(true);
        report->PrintOptions()->ShowDialog = false;
        report->ReportOptions()->Name = "Invoice";
        report->OnPrintReport = rtl::MethodOf<&PrintEvents::PrintReport>(&events);
        report->OnAfterPrintReport = rtl::MethodOf<&PrintEvents::AfterPrintReport>(&events);

        // One character of margin on the left and one line on top.
        auto* page = Made<report::TrptDMPPage>("Page1", report.get());
        page->SetLeftMargin(fr1CharX / report::fr01cm);
        page->SetTopMargin(fr1CharY / report::fr01cm);
        auto* band = Made<report::TrptReportTitle>("ReportTitle1", page);
        band->SetBounds(0, 0, 60 * fr1CharX, 5 * fr1CharY);
        auto* name = Made<report::TrptDMPMemoView>("Name", band);
        name->SetBounds(0, 0, 20 * fr1CharX, fr1CharY);
        name->SetText(std::string("Fan"));
        auto* total = Made<report::TrptDMPMemoView>("Total", band);
        total->SetBounds(30 * fr1CharX, fr1CharY, 10 * fr1CharX, fr1CharY);
        total->HAlign = report::haRight;
        total->SetText(std::string("1234"));
        auto* bold = Made<report::TrptDMPCommand>("Bold", band);
        bold->SetBounds(0, 2 * fr1CharY, fr1CharX, fr1CharY);
        bold->Command = "\x1b" "E";
        auto* rule = Made<report::TrptDMPLineView>("Rule", band);
        rule->SetBounds(0, 3 * fr1CharY, 5 * fr1CharX, 0);
    }
    ~DotMatrixPrintTest() override
    {
        report.reset();
        report::SetReportScriptFactory(nullptr);
    }

    template <class T>
    T* Made(const std::string& name, report::TrptComponent* parent)
    {
        auto* object = new T(report.get());
        object->SetName(name);
        object->SetParent(parent);
        return object;
    }

    // The files of the jobs the file printer holds, by name.
    std::vector<std::string> JobFiles(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Folder()))
            if (entry.path().filename() == name)
                found.push_back(entry.path().string());
        return found;
    }

    testsupport::ScratchFolder folder;
    export_test::ExportLibrary library{[this] { win::SetPrintBackend(win::MakeFilePrinter(folder.Folder())); }};
    report_test::CallLog log;
    PrintEvents events;
    std::unique_ptr<report::TrptReport> report;
};

TEST_F(DotMatrixPrintTest, ADotMatrixReportPrintsAsCharactersThroughTheFilter)
{
    exporting::TrptDotMatrixExport filter(nullptr);
    EXPECT_EQ(report::DotMatrixPrintFilter(), &filter);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_TRUE(report->Print()) << report->Errors().Text();

    const std::vector<std::string> raw = JobFiles("raw.bin");
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_TRUE(JobFiles("page-0001.png").empty());
    // The top line is the margin; the name from the second column, the total right-aligned in its ten
    // cells from column 31, the command opening its line, and the rule's five dashes; then the form feed.
    const std::string expected = "\r\n"
                                 " Fan\r\n"
                                 + std::string(37, ' ') + "1234\r\n"
                                 "\x1b" "E\r\n"
                                 " -----\r\n"
                                 "\f";
    EXPECT_EQ(testsupport::ReadBytes(raw[0]), expected);
    EXPECT_EQ(events.log.Text(), "OnPrintReport\r\nOnAfterPrintReport\r\n");
}

TEST_F(DotMatrixPrintTest, WithoutTheFilterTheReportPrintsAsPictures)
{
    {
        exporting::TrptDotMatrixExport gone(nullptr);
    }
    EXPECT_EQ(report::DotMatrixPrintFilter(), nullptr);
    ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
    ASSERT_TRUE(report->Print()) << report->Errors().Text();
    EXPECT_TRUE(JobFiles("raw.bin").empty());
    EXPECT_EQ(JobFiles("page-0001.png").size(), 1u);
}

}  // namespace

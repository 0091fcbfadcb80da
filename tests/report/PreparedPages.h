#pragma once
// A report whose prepared pages a test fills through the engine's operations, as a run would: one
// report page (a page header with a memo; a data band with a framed memo, a line and a picture; a page
// footer and an overlay) from tests/fixtures/report/prepared-source.xml, and a stand-in engine whose
// CurY and pass the test sets. The printers are the memory back end's: one, "Office", of 96 dpi.

#include "platform/gui/graphics/Colors.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/pages/rptPreviewPages.h"
#include "tests/report/PictureFiles.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace report_test {

class PreparedPagesTest : public ::testing::Test {
protected:
    PreparedPagesTest()
    {
        report::SetEngineFactory([this](report::TrptReport& made) {
            auto engine = std::make_unique<FakeEngine>(made, log);
            this->engine = engine.get();
            return engine;
        });
        report = std::make_unique<report::TrptReport>(nullptr);
        report->LoadFromFile(std::string(RIVUVE_FIXTURES) + "/report/prepared-source.xml");
        engine->SetFinalPass(true);
        page = Find<report::TrptReportPage>("Page1");
        header = Find<report::TrptPageHeader>("PageHeader1");
        band = Find<report::TrptBand>("MasterData1");
        title = Find<report::TrptMemoView>("Title");
        value = Find<report::TrptMemoView>("Value");
        rule = Find<report::TrptLineView>("Rule");
        logo = Find<report::TrptPictureView>("Logo");
        footer = Find<report::TrptBand>("PageFooter1");
        overlay = Find<report::TrptBand>("Overlay1");
        rtl::TStringStream picture(BitmapFile(4, 3, gui::clRed));
        logo->LoadPictureFromStream(picture, true);
    }

    report::TrptPreviewPages& Pages() { return dynamic_cast<report::TrptPreviewPages&>(*report->PreviewPages()); }
    report::TrptCustomOutline& Outline() { return *Pages().Outline(); }

    template <class T>
    T* Find(const std::string& name)
    {
        auto* found = dynamic_cast<T*>(report->FindObject(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // One prepared page: the header at 0, the data band at rowTop with the row's text, an outline item
    // "Page n" (and on the third page an item "Rows" inside it), and an anchor "a" + n at the row.
    void AddPreparedPage(int n, double rowTop = 40)
    {
        report::TrptPreviewPages& pages = Pages();
        pages.AddPage(page);
        engine->SetCurY(0);
        header->SetTop(0);
        pages.AddObject(header);
        Outline().LevelRoot();
        Outline().AddItem("Page " + std::to_string(n), 0);
        if (n == 3)
            Outline().AddItem("Rows", rowTop);
        Outline().LevelRoot();
        band->SetTop(rowTop);
        value->SetText("Row " + std::to_string(n));
        pages.AddObject(band);
        engine->SetCurY(rowTop);
        pages.AddAnchor("a" + std::to_string(n));
    }

    // A run of count pages, numbered from 1; ended unless asked to go on.
    void Prepare(int count, bool end = true)
    {
        report::TrptPreviewPages& pages = Pages();
        pages.BeginPreparation();
        pages.BeginPass();
        Outline().LevelRoot();
        pages.AddSourcePage(page);
        for (int n = 1; n <= count; ++n)
            AddPreparedPage(n);
        pages.ResetLogicalPageNumber();
        if (end)
            pages.EndPreparation();
    }

    std::string Saved()
    {
        rtl::TStringStream stream;
        Pages().SaveToStream(stream);
        return stream.DataString();
    }

    void Load(const std::string& text, bool partially = false)
    {
        rtl::TStringStream stream(text);
        Pages().LoadFromStream(stream, partially);
    }

protected:
    win::MemoryPrintBackend* backend = nullptr;

private:
    ReportLibrary library_{[this] {
        auto installed = std::make_unique<win::MemoryPrintBackend>();
        backend = installed.get();
        backend->AddPrinter(win::MemoryPrintBackend::MakePrinter(
            "Office", {96, 96}, {win::Paper{"iso_a4_210x297mm", "A4", 21000, 29700, win::RECT{0, 0, 0, 0}}}));
        win::SetPrintBackend(std::move(installed));
    }};

protected:
    CallLog log;
    FakeEngine* engine = nullptr;
    std::unique_ptr<report::TrptReport> report;
    report::TrptReportPage* page = nullptr;
    report::TrptPageHeader* header = nullptr;
    report::TrptBand* band = nullptr;
    report::TrptMemoView* title = nullptr;
    report::TrptMemoView* value = nullptr;
    report::TrptLineView* rule = nullptr;
    report::TrptPictureView* logo = nullptr;
    report::TrptBand* footer = nullptr;
    report::TrptBand* overlay = nullptr;
};

}  // namespace report_test

// The energy report filled from the analysis window and prepared from its real layout, with what the
// input gives: the customer edits, the setup window's two texts and captions of the window's labels
// (any bytes, line breaks and brackets among them), the report options, the application (also one that
// is neither fan nor pump), the duty percentages and the schedule's hours over the whole 32-bit range,
// and the RTF flag. The preparation succeeds, says nothing, and every memo that copies one text holds
// exactly that text, line by line.
#include "analysis/Calculation.h"
#include "analysis/Globals.h"
#include "analysis/windows/AnalysisHost.h"
#include "analysis/windows/Fan.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/rtl/CodePage.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ProgramWindowFuzz.h"
#include "tests/support/RecordingAnalysisHost.h"
#include "tools/common/Estimator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using Input = fuzz::ByteReader;

// The estimator started, the graph pictures' folder, and the host answering the input's texts.
struct Program : fuzz::WindowHarness {
    Program() : WindowHarness([] { tools::StartEstimator(); })
    {
        std::string folder = (std::filesystem::temp_directory_path() / "rivuve-fuzz-XXXXXX").string();
        Check(::mkdtemp(folder.data()) != nullptr);
        pictures = folder;
        analysis::InstallAnalysisHost(&host);
    }
    void End()
    {
        analysis::InstallAnalysisHost(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(pictures, ignored);
        WindowHarness::End();
    }
    std::string pictures;
    testsupport::RecordingAnalysisHost host;
};

// The printed lines of a text: a NUL ends a text, as in every control it could come from, and empty lines
// at its end print nothing.
std::vector<std::string> Lines(std::string text)
{
    text = text.substr(0, text.find('\0'));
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
    lines.push_back(line);
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::int32_t Int32(Input& in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | in.Byte();
    return std::int32_t(value);
}

// A small number most of the time, any 32-bit number now and then.
std::int32_t Number(Input& in)
{
    const std::uint8_t kind = in.Byte();
    return kind % 4 == 0 ? Int32(in) : std::int32_t(kind) - 64;
}

const char* const kCaptions[] = {"FLD01A", "HDR01A", "HDR08A", "PROJECTNM01A", "LBLAH01A", "VAL1", "VALUE1", "PAYBACKVALUE1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = fuzz::StartedOnce<Program>();
    Input in(data, size);
    tools::LoadOptions();
    analysis::AppType = 1;
    analysis::TempFolder = program.pictures;
    auto* made = new analysis::TFANFORM(gui::Application());
    analysis::TFANFORM& window = *made;
    window.Show();
    program.driver->Pump();
    Check(window.SaveGraphPictures());

    const std::uint8_t flags = in.Byte();
    analysis::ShowCustomerInfo = flags & 1;
    analysis::ShowTitle = flags & 2;
    analysis::UseCustomLogo = flags & 4;
    analysis::LetterheadPaper = flags & 8;
    analysis::LogoFileName = program.pictures + "/QANTO_EE" + std::to_string(1 + (flags >> 5) % 4) + ".WMF";
    analysis::AppType = in.Byte() % 5 - 1;
    analysis::HoursPerDay = Number(in);
    analysis::DaysPerWeek = Number(in);
    analysis::WeeksPerYear = Number(in);
    for (int point = 1; point <= analysis::FlowPointCount; ++point) {
        analysis::FanDutyPercent[point] = Number(in);
        analysis::PumpDutyPercent[point] = Number(in);
    }
    for (gui::TEdit* edit : window.CustomerEdits)
        edit->SetText(in.Text(60));
    program.host.companyInfo = in.Text(240);
    program.host.preparedBy = in.Text(240);
    std::map<std::string, std::string> copied;
    for (const char* name : kCaptions) {
        auto& label = *dynamic_cast<gui::TControl*>(window.FindComponent(name));
        if (in.Byte() & 1)
            label.SetCaption(in.Text(40));
        copied[name] = label.Caption();
    }

    const std::size_t shown = program.dialogs.AskedMessageDialogs().size();
    Check(window.RivuveReport->PrepareReport(true));
    Check(program.dialogs.AskedMessageDialogs().size() == shown);

    const std::map<std::string, std::string> expected{
        {"PROJECT_NO_FIELD", window.CustomerEdits[0]->Text()},
        {"COMPANY_INFO_FIELD", program.host.companyInfo},
        {"PREPBY_INFO_FIELD", program.host.preparedBy},
        {"FLD01", copied["FLD01A"]},
        {"HDR01", copied["HDR01A"]},
        {"HDR08", copied["HDR08A"]},
        {"PROJECTNM01", copied["PROJECTNM01A"]},
        {"LBLAH01", copied["LBLAH01A"]},
        {"COMPARE_SYSTEM_01C", copied["VAL1"]},
        {"COMPARE_SYSTEM_01CS", copied["VALUE1"]},
        {"SYSTEM_01_PAYBACK", copied["PAYBACKVALUE1"]},
    };
    report::TrptCustomPreviewPages& pages = *window.RivuveReport->PreviewPages();
    Check(pages.GetPageCount() == 2);
    for (int page = 0; page < 2; ++page)
        for (report::TrptComponent* object : pages.GetPage(page)->AllObjects()) {
            auto* memo = dynamic_cast<report::TrptCustomMemoView*>(object);
            const auto text = memo ? expected.find(memo->Name()) : expected.end();
            if (text != expected.end())
                Check(Lines(rtl::WideToAnsi(memo->Text())) == Lines(text->second));
        }
    window.Hide();
    program.driver->Pump();
    delete made;
    program.driver->ClearStalls();
    return 0;
}

#pragma once
// What the report benchmarks share: the libraries a report needs, a script that evaluates nothing, and
// objects placed into a report made in code.

#include "report/Report.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptReportScript.h"
#include "report/script/Script.h"
#include "tests/report/ReportFakes.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <memory>
#include <string>

namespace bench {

inline void StartReportLibraries()
{
    testsupport::StartGuiLibraries();
    resources::initialize();
    script::initialize();
    report::initialize();
}

inline void EndReportLibraries()
{
    report::finalize();
    script::finalize();
    resources::finalize();
    testsupport::EndGuiLibraries();
}

// Reports made while it lives get a script that evaluates nothing: their memos are filled without
// expressions.
struct NoScript {
    NoScript()
    {
        report::SetReportScriptFactory(
            [this](report::TrptReport& made) { return std::make_unique<report_test::FakeScript>(made, log); });
    }
    ~NoScript() { report::SetReportScriptFactory(nullptr); }
    NoScript(const NoScript&) = delete;
    NoScript& operator=(const NoScript&) = delete;
    report_test::CallLog log;
};

template <class T>
T* Add(report::TrptComponent& parent, const std::string& name)
{
    auto* object = new T(nullptr);
    object->SetParent(&parent);
    object->SetName(name);
    return object;
}

inline report::TrptReportPage* AddPage(report::TrptReport& report, const std::string& name)
{
    auto* page = Add<report::TrptReportPage>(report, name);
    page->LeftMargin = page->RightMargin = page->TopMargin = page->BottomMargin = 10;
    return page;
}

}  // namespace bench

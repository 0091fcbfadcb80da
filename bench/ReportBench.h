#pragma once
// What the report benchmarks share: the libraries a report needs, a script that evaluates nothing, and
// objects placed into a report made in code.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "report/Report.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptReportScript.h"
#include "report/script/Script.h"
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

// A script that runs nothing and keeps nothing of what the engine hands it: a long run's memory is the
// report's own. The reports made here hold no expression; one would be an error.
class SilentScript final : public report::TrptReportScript {
public:
    bool Prepare() override { return true; }
    bool MainBlockHasStatements() const override { return false; }
    void Execute() override {}
    void Terminate() override {}
    void CallProcedure(const std::string&, classes::TObject*) override {}
    void CallProcedure(const std::string&, rtl::Variant&) override {}
    void CallProcedure(const std::string&, classes::TObject*, rtl::Variant&) override {}
    void ReceiveMessages(const report::TrptScriptMessages&) override {}
    rtl::Variant Calc(const std::string& expression, classes::TObject*) override
    {
        throw rtl::Exception("Error in expression: " + expression);
    }
    void SetValueVariable(const rtl::Variant&) override {}
};

// Reports made while it lives get the silent script: their memos are filled without expressions.
struct NoScript {
    NoScript()
    {
        report::SetReportScriptFactory([](report::TrptReport&) { return std::make_unique<SilentScript>(); });
    }
    ~NoScript() { report::SetReportScriptFactory(nullptr); }
    NoScript(const NoScript&) = delete;
    NoScript& operator=(const NoScript&) = delete;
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
    page->SetMargins(10, 10, 10, 10);
    return page;
}

}  // namespace bench

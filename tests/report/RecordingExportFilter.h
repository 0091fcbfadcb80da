#pragma once
// An export filter that writes nothing and records every call the driver makes, in order, with what
// the objects were at the moment they were passed; faults are injected by answer and by page.

#include "report/model/rptComponent.h"
#include "report/model/rptExportFilter.h"
#include "report/model/rptReportPage.h"

#include <functional>
#include <string>
#include <vector>

namespace report_test {

class RecordingExportFilter : public report::TrptCustomExportFilter {
public:
    struct ExportedObject {
        std::string className;
        std::string name;
        double left, top, width, height;
    };

    using TrptCustomExportFilter::TrptCustomExportFilter;

    int ShowSettingsDialog() override
    {
        calls.push_back("ShowSettingsDialog");
        return settingsResult;
    }
    bool BeginExport() override
    {
        calls.push_back("BeginExport");
        return beginExport;
    }
    void BeginPage(report::TrptReportPage*, int index) override
    {
        calls.push_back("BeginPage " + std::to_string(index));
        currentPage = index;
        pages.push_back(index);
        objects.emplace_back();
    }
    void ExportObject(report::TrptComponent* obj) override
    {
        calls.push_back("ExportObject " + obj->Name());
        objects.back().push_back({obj->ClassName(), obj->Name(), obj->Left(), obj->Top(), obj->Width(), obj->Height()});
        if (onObject)
            onObject(*obj, currentPage);
    }
    void EndPage(report::TrptReportPage*, int index) override { calls.push_back("EndPage " + std::to_string(index)); }
    void EndExport() override { calls.push_back("EndExport"); }

    int settingsResult = 1;
    bool beginExport = true;
    // Runs inside ExportObject: a test raises or cancels from here.
    std::function<void(report::TrptComponent& obj, int pageIndex)> onObject;

    std::vector<std::string> calls;
    std::vector<int> pages;
    // Per page begun, the objects passed.
    std::vector<std::vector<ExportedObject>> objects;
    int currentPage = -1;
};

}  // namespace report_test

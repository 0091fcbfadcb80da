#pragma once
// The report library with the export library on top, started for one test and ended after it.

#include "report/export/Exporting.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace export_test {

class ExportLibrary {
public:
    // beforeReport runs once the platform is up, before the report library starts.
    explicit ExportLibrary(const std::function<void()>& beforeReport = {}) : report_(beforeReport)
    {
        exporting::initialize();
    }
    ~ExportLibrary() { exporting::finalize(); }
    ExportLibrary(const ExportLibrary&) = delete;
    ExportLibrary& operator=(const ExportLibrary&) = delete;

private:
    report_test::ReportLibrary report_;
};

// The export library alone, over a report library its fixture starts itself.
struct ExportUnits {
    ExportUnits() { exporting::initialize(); }
    ~ExportUnits() { exporting::finalize(); }
    ExportUnits(const ExportUnits&) = delete;
    ExportUnits& operator=(const ExportUnits&) = delete;
};

class ExportTest : public ::testing::Test {
private:
    ExportLibrary library_;
};

}  // namespace export_test

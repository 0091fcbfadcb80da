#pragma once
// The report library on a real screen: a private Xvfb with the tools a test names, the script and
// report libraries started on it after the GUI and ended before it. A test frees the reports and
// windows it made in ReleaseReports, while the libraries still run.

#include "report/Report.h"
#include "report/script/Script.h"
#include "tests/support/OnScreenGui.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace report_test {

class ReportOnScreenTest : public ::testing::Test {
protected:
    explicit ReportOnScreenTest(std::initializer_list<const char*> tools) : screen_(tools) {}

    void SetUp() override
    {
        if (!screen_.SkipReason().empty())
            GTEST_SKIP() << screen_.SkipReason();
        screen_.Start();
        script::initialize();
        report::initialize();
    }
    void TearDown() override
    {
        if (!screen_.Started())
            return;
        ReleaseReports();
        report::finalize();
        script::finalize();
        screen_.End();
    }
    virtual void ReleaseReports() {}

    testsupport::OnScreenGui screen_;
};

}  // namespace report_test

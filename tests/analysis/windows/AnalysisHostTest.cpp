/*
 * Checks where the analysis window's requests to its surroundings go. Host() can be called at any
 * time: with no host installed, actions print a line on stderr and text queries return an empty
 * string. An installed host receives the calls until a null pointer removes it.
 */
#include "analysis/windows/AnalysisHost.h"
#include "tests/support/RecordingAnalysisHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RecordingHost = testsupport::RecordingAnalysisHost;

TEST(AnalysisHost, WithoutAHostEveryCallSaysWhatItWouldHaveAskedOnStderr)
{
    testing::internal::CaptureStderr();
    analysis::Host().GetHelp("STEP4");
    analysis::Host().SaveProject();
    analysis::Host().UpdateStatusBar();
    analysis::Host().ShowSetupPage(3);
    analysis::Host().ShowMailWindow();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "analysis window: no host to help topic STEP4\n"
              "analysis window: no host to save the project\n"
              "analysis window: no host to refresh the status bar\n"
              "analysis window: no host to setup page 3\n"
              "analysis window: no host to show the e-mail window\n");
}

TEST(AnalysisHost, WithoutAHostTheSetupTextsAreEmptyAndNothingIsSaid)
{
    // A query has a usable answer, the empty text, so unlike the actions it leaves stderr alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(analysis::Host().CompanyInfoText(), "");
    EXPECT_EQ(analysis::Host().PreparedByText(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AnalysisHost, AnInstalledHostTakesTheCallsUntilItIsRemoved)
{
    RecordingHost host;
    analysis::InstallAnalysisHost(&host);
    analysis::Host().GetHelp("STEP2");
    analysis::Host().ShowSetupPage(3);
    // The host is a local object, so it must be uninstalled before the test ends. SaveProject then
    // goes to stderr and is absent from the recorded calls.
    analysis::InstallAnalysisHost(nullptr);
    testing::internal::CaptureStderr();
    analysis::Host().SaveProject();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"help STEP2", "setup 3"}));
}

}  // namespace

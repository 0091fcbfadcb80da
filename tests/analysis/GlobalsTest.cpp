/*
 * Checks the analysis library's global state: the values InitGlobals sets, the link between an
 * application's number and its text, and what a library start clears. The rest covers the folder
 * globals, the reporting of I/O errors and the index check of the one-based arrays. The globals
 * outlive a test, so the tests set what they depend on first, by hand or through InitGlobals.
 */
#include "analysis/Analysis.h"
#include "analysis/Globals.h"
#include "analysis/ParamTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/DialogService.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using namespace analysis;

TEST(Globals, StartValues)
{
    // Values other than the start values go in first, one of them at index 20 of an array;
    // otherwise the checks below could pass without InitGlobals doing anything.
    ProjectModified = true;
    DefinedParamCount = 12;
    RecentFiles[2] = "old.kvx";
    InfoLines[20] = "old line";
    InitGlobals();
    EXPECT_EQ(FileTypeText, "PELLAWINSBRY RIVUVE FILE");
    EXPECT_EQ(VersionText, "1.02.00");
    EXPECT_EQ(DefinedParamCount, 0);
    EXPECT_EQ(RecentFiles[2], "");
    EXPECT_TRUE(InfoLines[20].Empty());
    EXPECT_EQ(OverviewApp, 1);
    EXPECT_EQ(OverviewMethod, 1);
    EXPECT_EQ(CurrencyMode, 1);
    EXPECT_FALSE(PowerInKW);
    EXPECT_EQ(CurrencySymbol, "$");
    EXPECT_EQ(CurrencySubunit, "Cents");
    EXPECT_EQ(CurrencyName, "DOLLAR");
    EXPECT_EQ(ChartStyle, 1);
    EXPECT_EQ(AppTypeText, "FAN");
    EXPECT_FALSE(ProjectOpen);
    EXPECT_FALSE(ProjectModified);
    EXPECT_EQ(PowerUnitFactor, 1.0);
    EXPECT_NE(LocaleDecimalSep, LocaleThousandSep);
}

// The application a project file names becomes the open project's, in what its file will say; only a fan
// or a pump, which the windows show, becomes AppType.
TEST(Globals, TheProjectsApplicationIsWhatItsFileSays)
{
    const struct {
        std::int32_t application;
        const char* text;
        std::int32_t appType;
    } cases[] = {{1, "FAN", 1}, {2, "PUMP", 2}, {3, "COOLING TOWER", 2}};
    // Starting from 2 makes the fan's change to 1 visible. The third case then shows AppType
    // keeping the pump's 2, while AppTypeText already says COOLING TOWER.
    AppType = 2;
    for (const auto& c : cases) {
        SetProjectApplication(c.application);
        EXPECT_EQ(AppTypeText, c.text);
        EXPECT_EQ(AppType, c.appType);
        EXPECT_EQ(ApplicationOfText(c.text), c.application);
    }
    // The lookup is case-sensitive, and a text it does not know gives 0 instead of throwing; the
    // way back, from number to text, throws.
    EXPECT_EQ(ApplicationOfText("Fan"), 0);
    EXPECT_THROW(ApplicationText(4), rtl::EInvalidArgument);
}

// A second start of the library (a test, a tool that starts the program twice) begins without the
// first start's welcome and logo state.
TEST(Globals, TheLibraryStartClearsTheWelcomeAndLogoState)
{
    FirstRun = true;
    ShowWelcome = true;
    LogoFileName = "/home/a/logo.bmp";
    analysis::initialize();
    EXPECT_FALSE(FirstRun);
    EXPECT_FALSE(ShowWelcome);
    EXPECT_EQ(LogoFileName, "");
    analysis::finalize();
}

TEST(Globals, FoldersHaveNoTrailingSeparator)
{
    InitGlobals();
    EXPECT_EQ(ExeFolder, rtl::ExcludeTrailingPathDelimiter(rtl::ProgramFolder()));
    ASSERT_FALSE(TempFolder.empty());
    EXPECT_NE(TempFolder.back(), '/');
    EXPECT_TRUE(rtl::DirectoryExists(TempFolder));
    // GetTempFolder returns the same folder with its separator, so a caller that joins a file name
    // to TempFolder must add the slash itself.
    EXPECT_EQ(TempFolder + "/", GetTempFolder());
}

TEST(Globals, ShowIOErrorReportsOnlyFailures)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scope(dialogs);
    EXPECT_FALSE(ShowIOError(0));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(ShowIOError(ENOENT));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, rtl::SysErrorMessage(ENOENT));
    EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OK | win::MB_ICONWARNING));
}

TEST(Globals, OneBasedArraysRefuseIndexesOutside)
{
    ByFlowPoint<double> values;
    // Ten flow points, numbered 1 to 10: both neighbours, 0 and 11, must throw.
    values[10] = 1.5;
    EXPECT_EQ(values[10], 1.5);
    EXPECT_THROW(values[0], rtl::EInvalidArgument);
    EXPECT_THROW(values[11], rtl::EInvalidArgument);
}

}  // namespace

// The library's start: every start window's class can be named in stored data, and the values the
// units own begin as the program expects them, whatever an earlier run of the start left.

#include "analysis/Globals.h"
#include "platform/classes/ClassRegistry.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/Guide.h"
#include "shell/windows/SaveDialog.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/Welcome.h"
#include "tests/shell/windows/StartWindowFixture.h"

namespace {

using StartTest = starttest::StartWindowTest;

TEST_F(StartTest, EveryStartWindowIsKnownToStoredDataAndForgottenAtTheEnd)
{
    const char* classes[] = {"TLOADING", "TWelc", "TAPPSEL2", "TGuideIt", "TSaveDialogMsg", "TAboutBox", "TCLG"};
    for (const char* name : classes)
        EXPECT_NE(classes::GetClass(name), nullptr) << name;
    shell::FinalizeWindows();
    for (const char* name : classes)
        EXPECT_EQ(classes::GetClass(name), nullptr) << name;
    shell::InitializeWindows();
}

TEST_F(StartTest, TheStartResetsWhatTheUnitsOwn)
{
    analysis::LanguageIndex = 3;
    analysis::LogoFileName = "/home/a/logo.bmp";
    shell::SavedLogoFileName = "/home/a/old.bmp";
    shell::LogoLoaded = shell::LogoAccepted = 1;
    shell::PictureKind = 2;
    shell::WelcomeChoice = 3;
    shell::GuideProceed = 1;
    shell::SaveDialogResult = 6;
    shell::FinalizeWindows();
    shell::InitializeWindows();
    EXPECT_EQ(analysis::LanguageIndex, 0);
    EXPECT_EQ(analysis::LogoFileName, "");
    EXPECT_EQ(shell::SavedLogoFileName, "");
    EXPECT_EQ(shell::LogoLoaded, 0);
    EXPECT_EQ(shell::LogoAccepted, 0);
    EXPECT_EQ(shell::PictureKind, 0);
    EXPECT_EQ(shell::WelcomeChoice, 0);
    EXPECT_EQ(shell::GuideProceed, 0);
    EXPECT_EQ(shell::SaveDialogResult, 2);
}

}  // namespace

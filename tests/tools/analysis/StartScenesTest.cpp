// The screenshot tool's start-window scenes: each writes its window at the window's outer size (the
// splash has no frame, the others a dialog's) in more than the few colours of an empty window;
// headless, and on a private Xvfb as a desktop shows it.

#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ScreenshotScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

void CheckStartScenes(const std::string& display)
{
    using scenetest::DialogSize;
    const std::string welcomeSize = DialogSize(480, 240);
    scenetest::CheckScenes(
        {
            {"splash", scenetest::OuterSize(570, 180, win::WS_POPUP, 0)},
            {"welcome-intro", welcomeSize},
            {"welcome-choice", welcomeSize},
            {"chooser", DialogSize(296, 172)},
            {"guide", DialogSize(472, 352)},
            {"save-prompt", DialogSize(344, 112)},
            {"about", DialogSize(450, 465)},
            {"logo", DialogSize(357, 167)},
        },
        display);
}

TEST(StartScenes, HeadlessEachSceneIsItsWindowAtItsSize)
{
    CheckStartScenes("headless");
}

// A window of the program named by its stored window is made by its class, which reads the stored window
// itself, as the program makes it; the main window comes with the program's other windows, which it needs.
TEST(StartScenes, TheProgramsStoredWindowsShowAsTheProgramMakesThem)
{
    const struct {
        const char* form;
        std::string size;
    } cases[] = {
        {"TForm1", scenetest::OuterSize(1000, 700, win::WS_OVERLAPPEDWINDOW, win::WS_EX_WINDOWEDGE)},
        {"TAboutBox", scenetest::DialogSize(450, 465)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        testsupport::ScratchFolder folder;
        const auto run = testsupport::RunTool({"env", "-u", "RIVUVE_REGISTRY", RIVUVE_SCREENSHOT, "--form", c.form,
                                               "--out", folder.Path("out"), "--display", "headless"},
                                              {}, testsupport::ToolErrors::Joined);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string picture = scenetest::TopWindowPicture(folder.Path("out"));
        ASSERT_EQ(std::filesystem::path(picture).filename(), std::string("01-") + c.form + ".png") << run.output;
        const auto identified = testsupport::RunTool({"identify", "-format", "%m %wx%h %k", picture});
        ASSERT_EQ(identified.exitCode, 0) << identified.output;
        const std::string expected = "PNG " + c.size + " ";
        ASSERT_EQ(identified.output.substr(0, expected.size()), expected) << identified.output;
        EXPECT_GT(std::stoi(identified.output.substr(expected.size())), 16) << identified.output;
    }
}

TEST(StartScenes, OnAScreenEachSceneIsItsWindowAtItsSize)
{
    testsupport::SharedXvfb server;
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    CheckStartScenes("sdl");
}

}  // namespace

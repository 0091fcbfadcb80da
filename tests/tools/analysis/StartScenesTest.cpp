// The screenshot tool's start-window scenes: each writes its window at the window's outer size (the
// splash has no frame, the others a dialog's) in more than the few colours of an empty window;
// headless, and on a private Xvfb as a desktop shows it.

#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ScreenshotScenes.h"

#include <gtest/gtest.h>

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

TEST(StartScenes, OnAScreenEachSceneIsItsWindowAtItsSize)
{
    testsupport::SharedXvfb server;
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    CheckStartScenes("sdl");
}

}  // namespace

// The screenshot tool's scenes of the analysis and formula windows: each writes its window at the window's
// outer size, the frame of a dialog around its designed client area, in more than the few colours of an
// empty window; headless, and on a private Xvfb as a desktop shows it.

#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ScreenshotScenes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void CheckScenes(const std::string& display)
{
    using scenetest::DialogSize;
    const std::string analysisSize = DialogSize(1000, 700);
    const std::string overviewSize = DialogSize(665, 396);
    const std::string chooserSize = DialogSize(360, 283);
    const std::string formulasSize = DialogSize(767, 508);
    const std::string setupSize = DialogSize(690, 504);
    const std::pair<const char*, std::string> scenes[] = {
        {"analysis-0", analysisSize}, {"analysis-1", analysisSize}, {"analysis-2", analysisSize},
        {"analysis-3", analysisSize}, {"analysis-4", analysisSize}, {"overview", overviewSize},
        {"graph-style", chooserSize},
        {"formulas-0", formulasSize}, {"formulas-1", formulasSize}, {"formulas-2", formulasSize},
        {"formulas-3", formulasSize}, {"formulas-4", formulasSize}, {"formulas2-0", formulasSize},
        {"setup-0", setupSize},       {"setup-1", setupSize},       {"setup-2", setupSize},
        {"setup-3", setupSize},
    };
    for (const auto& [scene, size] : scenes)
        scenetest::CheckScene(scene, size, display);
}

TEST(AnalysisScenes, HeadlessEachSceneIsItsWindowAtItsSize)
{
    CheckScenes("headless");
}

TEST(AnalysisScenes, OnAScreenEachSceneIsItsWindowAtItsSize)
{
    testsupport::SharedXvfb server;
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    CheckScenes("sdl");
}

}  // namespace
